-- The right of a bonus, years or leave row's work: the bonus 736; the years reserve 737 and buy-back 738;
-- the leave reserve 739 and buy-back 740. Null for an unknown kind.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_ReserveRight(p_kind varchar, p_index integer)
RETURNS integer LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE p_kind WHEN 'Tide' THEN 736
                       WHEN 'Years' THEN CASE WHEN p_index = 0 THEN 737 ELSE 738 END
                       WHEN 'Vacation' THEN CASE WHEN p_index = 0 THEN 739 ELSE 740 END END
$$;

COMMENT ON FUNCTION dbo.Fun_Fee_ReserveRight IS
    'The right of a bonus, years or leave row''s work. For the reserves'' writers.';
