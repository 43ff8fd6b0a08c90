-- The names under which an item's amounts are kept in the per-item tables: its own (P<code>), the two of an
-- hours-and-minutes item (HP<code>, SP<code>) and its cumulative display (PA<code>).
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_BehoofColumns(p_code integer)
RETURNS varchar[] LANGUAGE sql IMMUTABLE AS $$
    SELECT ARRAY['P' || p_code, 'HP' || p_code, 'SP' || p_code, 'PA' || p_code]::varchar[]
$$;

COMMENT ON FUNCTION dbo.Fun_Fee_BehoofColumns IS
    'The item names of a salary item in the per-item tables. Read by dbo.Fun_Fee_BehoofUses and the item triggers.';
