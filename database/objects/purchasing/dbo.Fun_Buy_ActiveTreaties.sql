-- The session company's active purchase contracts, one line per active contract detail, with the supplier:
-- what a service purchase on a contract basis may name. Read as the caller.
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_ActiveTreaties()
RETURNS TABLE (RecNo integer, TreatyNo varchar, DRecNo integer, DTreatyNo varchar, DTreatyDate varchar,
               Subject varchar, RNFormal integer, CodeFormal varchar, NameFormal varchar, IsGeneral smallint)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT t.RecNo, t.TreatyNo::varchar, d.RecNo, d.DTreatyNo::varchar, d.DocumentDate::varchar,
           t.Subject::varchar, f.RecNo, f.CodeFormal::varchar, f.NameFormal::varchar, t.IsGeneral
      FROM Tbl_Buy_DefineTreaty t
      JOIN Tbl_Buy_DetailTreaty d ON d.Company = t.Company AND d.RefTreaty = t.RecNo AND d.IsActive = 1
      LEFT JOIN View_Acc_ListFormal f ON f.Company = t.Company AND f.RecNo = coalesce(t.RNPersona, t.RNCompany)
     WHERE t.Company = Main.Fun_SessionCompany() AND t.IsActive = 1
     ORDER BY t.TreatyNo, d.Priority
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_ActiveTreaties() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Buy_ActiveTreaties() TO tarvanel_user;
COMMENT ON FUNCTION dbo.Fun_Buy_ActiveTreaties IS
    'Active purchase contracts with their active details and supplier (the service purchase window''s contract picker).';
