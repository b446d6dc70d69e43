-- PUT /v1/saves/bench with If-Match: * and 10 KiB of data
\set aid random(1, 1000)
BEGIN;
SELECT account_id, supersedes FROM devices WHERE token_hash = sha256(convert_to('bench-token-' || :aid, 'UTF8'));
UPDATE saves SET version = version + 1, description = 'bench', play_time = 60, modified = now(), data = decode(repeat('414243', 3414), 'hex') WHERE account_id = :aid AND slot = 'bench' RETURNING slot, version, description, play_time, to_char(modified AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.MS"Z"'), octet_length(data);
COMMIT;
