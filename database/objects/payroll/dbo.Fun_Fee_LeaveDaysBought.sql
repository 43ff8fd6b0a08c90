-- The leave days a person's leave reserve rows (IndexKind 0) of the session's company hold, a row a month:
-- the leave card shows them. Reads Tbl_Fee_BuyVacation as its owner (its amounts are held to the reserves'
-- rights) and tells only the days, which the card rows open to the company carry as well.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_LeaveDaysBought(p_company integer, p_person varchar)
RETURNS TABLE (Year smallint, Month smallint, BuyVacation numeric)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT b.Year, b.Month, b.BuyVacation
      FROM Tbl_Fee_BuyVacation b
     WHERE b.Company = p_company AND b.PersonelCode = p_person AND b.IndexKind = 0
       AND (p_company = Main.Fun_SessionCompany() OR Main.Fun_IsInstallationRole())
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_LeaveDaysBought(integer, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_LeaveDaysBought(integer, varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_LeaveDaysBought IS
    'A person''s leave days of the leave reserve rows by month, no amount. Read by the leave card.';
