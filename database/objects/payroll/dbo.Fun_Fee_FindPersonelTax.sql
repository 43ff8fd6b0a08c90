-- A person's tax status: the tax group of a decree (the decree's value of the item linked to the
-- company's tax coding table, FeeTaxCode, the value tax exemptions are kept by), 0 when it has none or it
-- is not a number. The decree is p_fiat, or with p_fiat 0 the one in force on p_date (solar "yyyy/mm/dd";
-- empty: the latest decree). A group above 11 is a status exempt from the income tax by the table: the
-- payslip's P119 is 0. Read with the caller's rights.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_FindPersonelTax(p_person varchar, p_company integer, p_date varchar,
                                                       p_fiat integer)
RETURNS integer LANGUAGE sql STABLE AS $$
    SELECT coalesce((
        SELECT CASE WHEN btrim(d.FiatValue) ~ '^[0-9]{1,9}$' THEN btrim(d.FiatValue)::integer END
          FROM Tbl_Fee_FiatDetail d
          JOIN Tbl_Fee_BehoofMaster m ON m.Company = d.Company AND m.BehoofCode = d.BehoofCode
          JOIN Main.Tbl_SystemManager s ON s.Company = m.Company AND m.LinkedCodingTable = s.FeeTaxCode
         WHERE d.Company = p_company AND d.PersonelCode = p_person
           AND d.FiatCode = CASE WHEN coalesce(p_fiat, 0) > 0 THEN p_fiat ELSE (
                   SELECT f.FiatCode FROM Tbl_Fee_FiatMaster f
                    WHERE f.Company = p_company AND f.PersonelCode = p_person
                      AND (coalesce(p_date, '') = '' OR (f.ExecuteDate <= p_date AND f.EXPDate >= p_date))
                    ORDER BY f.ExecuteDate DESC, f.FiatCode DESC LIMIT 1) END
         ORDER BY d.BehoofCode LIMIT 1), 0)
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_FindPersonelTax(varchar, integer, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_FindPersonelTax(varchar, integer, varchar, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_FindPersonelTax IS
    'A person''s tax status (the decree''s tax group; above 11 exempt from the table tax). Read by dbo.Fun_Fee_PayslipInputs.';
