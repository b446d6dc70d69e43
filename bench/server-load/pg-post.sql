-- POST /v1/boards/total/scores
\set aid random(1, 1000)
\set score random(40000, 2000000)
BEGIN;
SELECT account_id, supersedes FROM devices WHERE token_hash = sha256(convert_to('bench-token-' || :aid, 'UTF8'));
SELECT best, extract(epoch FROM now() - achieved_at)::bigint FROM scores WHERE board = 'total' AND account_id = :aid FOR UPDATE;
INSERT INTO scores (board, account_id, best, encoded, achieved_at, last_post_at) VALUES ('total', :aid, :score, (:score::bigint << 31) | 1000, now(), now()) ON CONFLICT (board, account_id) DO UPDATE SET best = EXCLUDED.best, encoded = EXCLUDED.encoded, achieved_at = now(), last_post_at = now();
COMMIT;
