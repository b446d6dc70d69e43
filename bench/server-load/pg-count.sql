-- The rank as PostgreSQL would count it: players above one score, over the board's index.
\set s random(0, 49999)
SELECT count(*) FROM scores WHERE board = 'total' AND encoded > ((:s)::bigint << 31);
