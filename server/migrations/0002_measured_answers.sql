-- The answers that measure a question's difficulty: a player's first meeting with it, with no item that
-- took choices away, outside a review play. The plain columns keep counting every answer.
ALTER TABLE question_stats
  ADD COLUMN measured_answers bigint NOT NULL DEFAULT 0,
  ADD COLUMN measured_correct bigint NOT NULL DEFAULT 0,
  ADD COLUMN measured_time_ms_sum bigint NOT NULL DEFAULT 0;
