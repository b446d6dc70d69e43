-- GET /v1/boards/total/me: the token check (the rank itself comes from Redis)
\set aid random(1, 1000)
WITH d AS (SELECT account_id, supersedes FROM devices WHERE token_hash = sha256(convert_to('bench-token-' || :aid, 'UTF8'))), gone AS (DELETE FROM devices WHERE account_id = (SELECT account_id FROM d WHERE supersedes) AND token_hash <> sha256(convert_to('bench-token-' || :aid, 'UTF8'))), up AS (UPDATE devices SET supersedes = false WHERE token_hash = sha256(convert_to('bench-token-' || :aid, 'UTF8')) AND supersedes) SELECT account_id FROM d;
