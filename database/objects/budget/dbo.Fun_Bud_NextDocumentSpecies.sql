-- The number of a company's next budget voucher kind of its own: one above its largest user number 1..99;
-- once 99 is taken, one above its largest from 1000 up, so that a user's kind never takes 100, the general
-- kind, nor any other number of the system's kinds (100..999).
CREATE OR REPLACE FUNCTION dbo.Fun_Bud_NextDocumentSpecies(p_company integer)
RETURNS integer LANGUAGE sql STABLE SET search_path = dbo, pg_temp AS $$
    SELECT CASE WHEN coalesce(max(RecNo) FILTER (WHERE RecNo < 100), 0) < 99
                THEN coalesce(max(RecNo) FILTER (WHERE RecNo < 100), 0) + 1
                ELSE greatest(coalesce(max(RecNo) FILTER (WHERE RecNo >= 1000), 999) + 1, 1000) END
      FROM dbo.Tbl_Bud_DefineDocumentSpecies WHERE Company = p_company
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Bud_NextDocumentSpecies(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Bud_NextDocumentSpecies IS
    'The number of the next user budget voucher kind of a company. Called by the budget voucher kinds window.';
