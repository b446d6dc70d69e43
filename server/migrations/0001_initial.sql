-- Accounts and the devices signed into them: a device holds a secret token; only its SHA-256 is stored.
CREATE TABLE accounts (
  id          bigserial PRIMARY KEY,
  name        text,
  created_at  timestamptz NOT NULL DEFAULT now()
);
CREATE TABLE devices (
  token_hash  bytea PRIMARY KEY,
  account_id  bigint NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  -- Set on a device signed in by a transfer code: its first request signs every other device out.
  supersedes  boolean NOT NULL DEFAULT false,
  created_at  timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX devices_account ON devices(account_id);

-- One live transfer code per account, stored as a hash, with the password's Argon2id string.
CREATE TABLE transfer_codes (
  account_id  bigint PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
  code_hash   bytea NOT NULL UNIQUE,
  pw_hash     text NOT NULL,
  expires_at  timestamptz NOT NULL,
  failures    int NOT NULL DEFAULT 0
);

-- Best score per player and board; `encoded` is the Redis score (score and tie-break, see README).
CREATE TABLE scores (
  board        text NOT NULL,
  account_id   bigint NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  best         bigint NOT NULL,
  encoded      bigint NOT NULL,
  achieved_at  timestamptz NOT NULL,
  last_post_at timestamptz NOT NULL,
  PRIMARY KEY (board, account_id)
);
CREATE INDEX scores_rank ON scores(board, encoded DESC);

CREATE TABLE saves (
  account_id  bigint NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  slot        text NOT NULL,
  version     bigint NOT NULL,
  description text NOT NULL,
  play_time   bigint NOT NULL,
  modified    timestamptz NOT NULL,
  data        bytea NOT NULL,
  PRIMARY KEY (account_id, slot)
);

CREATE TABLE plays (
  account_id  bigint NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  play_id     text NOT NULL,
  created_at  timestamptz NOT NULL DEFAULT now(),
  PRIMARY KEY (account_id, play_id)
);
CREATE INDEX plays_recent ON plays(account_id, created_at);

CREATE TABLE question_stats (
  question    bigint PRIMARY KEY,
  answers     bigint NOT NULL,
  correct     bigint NOT NULL,
  time_ms_sum bigint NOT NULL
);

-- First answers of requests sent with an Idempotency-Key, replayed to a retry. The body is sealed with a
-- key derived from the Idempotency-Key itself, so the table never holds a readable token or code.
CREATE TABLE idempotency (
  key_hash    bytea PRIMARY KEY,
  account_id  bigint,
  fingerprint bytea NOT NULL,
  status      int NOT NULL,
  sealed      bytea NOT NULL,
  created_at  timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX idempotency_age ON idempotency(created_at);
CREATE INDEX idempotency_account ON idempotency(account_id);
