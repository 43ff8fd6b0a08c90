-- The lines of a customer note of the session's company with their factor and currency names; the amounts
-- only for a user with right 3341.
CREATE OR REPLACE FUNCTION Sal.Fun_CustomerNoteLines(p_company integer, p_id integer)
RETURNS TABLE (Id integer, RefBelong integer, BelongCode varchar, BelongName varchar, KindBelong varchar,
               RefValuta integer, NameValuta varchar, Amount numeric, CurrencyAmount numeric, Des varchar)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_shows boolean := Sal.Fun_ShowsSaleAmounts();
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    RETURN QUERY
    SELECT i.Id, i.RefBelong, b.BelongCode::varchar, b.BelongName::varchar,
           (CASE b.IndexBelongType WHEN 2 THEN 'کاهنده' WHEN 1 THEN 'افزاینده' ELSE 'خنثی' END)::varchar,
           i.RefValuta, v.NameValuta::varchar, CASE WHEN v_shows THEN i.Amount END,
           CASE WHEN v_shows THEN i.CurrencyAmount END, i.Des
      FROM Sal.Tbl_CustomerDebtorCreditorInfo i
      LEFT JOIN Sal.Tbl_DefineBelong b ON b.Company = i.Company AND b.RecNo = i.RefBelong
      LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = i.Company AND v.RecNo = i.RefValuta
     WHERE i.Company = p_company AND i.RefId = p_id
     ORDER BY i.Id;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_CustomerNoteLines(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_CustomerNoteLines(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_CustomerNoteLines IS
    'Lines of a customer note, amounts only with right 3341. Called by TForm_Sal_CustomerDebtorCreditor.';
