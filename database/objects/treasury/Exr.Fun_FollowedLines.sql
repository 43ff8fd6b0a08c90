-- The lines of a cheque or note document that a later step continues: a line of another document of the
-- same cheque (series and serial) names it in AdvertRecNo, not as a link to an outside document (3000 to 3999).
CREATE OR REPLACE FUNCTION Exr.Fun_FollowedLines(p_company integer, p_recno integer)
RETURNS SETOF integer LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT d.DRecNo
      FROM Tbl_Exr_DetailDocument d
      JOIN Tbl_Exr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
     WHERE d.Company = p_company AND d.RefRecNo = p_recno AND d.Serial IS NOT NULL
       AND h.IndexDocument IN (203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214, 215, 218, 219,
                               233, 234, 235, 236, 237, 238, 239, 240, 241, 242, 243, 244, 245)
       AND EXISTS (SELECT 1 FROM Tbl_Exr_DetailDocument m
                    WHERE m.Company = d.Company AND m.Serial = d.Serial AND m.Series = d.Series
                      AND m.AdvertRecNo = d.DRecNo AND m.RefRecNo <> d.RefRecNo
                      AND coalesce(m.AdvertIndex, 0) NOT BETWEEN 3000 AND 3999)
$$;
REVOKE ALL ON FUNCTION Exr.Fun_FollowedLines(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Exr.Fun_FollowedLines IS
    'The lines of a received-cheque document that a later step continues. Called by Exr.SP_HoldChequeSteps and Exr.SP_DeleteDocument.';
