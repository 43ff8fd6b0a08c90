-- Removes the opening documents of the kinds given whose lines continue the line p_line (AdvertRecNo), as an
-- opening row's hand-over. Called only inside the opening save and delete.
CREATE OR REPLACE FUNCTION Exr.SP_RemoveOpeningFollows(p_company integer, p_kinds integer[], p_line integer)
RETURNS void LANGUAGE sql SET search_path = dbo, Main, pg_temp AS $$
    DELETE FROM Tbl_Exr_HeadDocument d
     WHERE d.Company = p_company AND d.Established = 1 AND d.IndexDocument = ANY (p_kinds)
       AND d.RecNo IN (SELECT t.RefRecNo FROM Tbl_Exr_DetailDocument t
                        WHERE t.Company = p_company AND t.AdvertRecNo = p_line);
$$;
REVOKE ALL ON FUNCTION Exr.SP_RemoveOpeningFollows(integer, integer[], integer) FROM PUBLIC;

COMMENT ON FUNCTION Exr.SP_RemoveOpeningFollows IS
    'Removes the opening documents that continue a line. Called by Exr.SP_SaveOpening and Exr.SP_DeleteOpening.';
