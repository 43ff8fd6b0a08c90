-- The lines of a return of issued cheques (206) whose leaf was voided after the return: such a cheque stays
-- returned, for a voided leaf is never out.
CREATE OR REPLACE FUNCTION Exr.Fun_VoidedReturnLines(p_company integer, p_recno integer)
RETURNS SETOF integer LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT d.DRecNo
      FROM Tbl_Exr_DetailDocument d
      JOIN Tbl_Exr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo AND h.IndexDocument = 206
     WHERE d.Company = p_company AND d.RefRecNo = p_recno
       AND EXISTS (SELECT 1 FROM View_Exr_DefineCheque c
                    WHERE c.Company = d.Company AND c.Series = d.Series AND c.Serial = d.Serial
                      AND c.Invalidate = 1)
$$;
REVOKE ALL ON FUNCTION Exr.Fun_VoidedReturnLines(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Exr.Fun_VoidedReturnLines IS
    'The lines of a return of issued cheques whose leaf was voided since. Called by Exr.SP_HoldPaidCheques and Exr.SP_DeleteDocument.';
