-- An asset's state at a date: its state row with the highest Ranking among those active on or before the
-- date (the first state when none is yet), leaving out the rows of one change document (p_except, 0 for
-- none) so that a document being edited starts from the state before it.
CREATE OR REPLACE FUNCTION dbo.Fun_Ass_StateAt(p_company integer, p_asset integer, p_date varchar,
                                               p_except integer DEFAULT 0)
RETURNS SETOF Tbl_Ass_AssetModify LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT m.* FROM Tbl_Ass_AssetModify m
     WHERE m.Company = p_company AND m.RefRecNo = p_asset AND (coalesce(p_except, 0) = 0 OR m.RefModify IS DISTINCT FROM p_except)
     ORDER BY (coalesce(m.ActiveDate, '') COLLATE "C" <= p_date) DESC,
              CASE WHEN coalesce(m.ActiveDate, '') COLLATE "C" <= p_date THEN -m.Ranking ELSE m.Ranking END
     LIMIT 1
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Ass_StateAt(integer, integer, varchar, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Ass_StateAt IS
    'An asset''s state row at a date. Called by the asset voucher build and the asset change documents.';
