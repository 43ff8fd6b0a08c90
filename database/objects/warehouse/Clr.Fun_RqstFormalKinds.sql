-- The detail-account kinds (StateFormal) that may request (p_consumer false) or consume (true) under a
-- goods request kind 0..7; empty for any other kind.
CREATE OR REPLACE FUNCTION Clr.Fun_RqstFormalKinds(p_kind integer, p_consumer boolean)
RETURNS integer[] LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN p_kind IN (0, 1, 2, 6) THEN CASE WHEN p_consumer THEN ARRAY[4, 5] ELSE ARRAY[2, 4, 5] END
                WHEN p_kind IN (3, 4) THEN ARRAY[2, 3]
                WHEN p_kind IN (5, 7) THEN CASE WHEN p_consumer THEN ARRAY[9] ELSE ARRAY[2, 9] END
                ELSE '{}'::integer[] END
$$;
GRANT EXECUTE ON FUNCTION Clr.Fun_RqstFormalKinds(integer, boolean) TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_RqstFormalKinds IS
    'The detail-account kinds of a goods request kind''s requester or consumer. Called by the request save and the request window''s lists.';
