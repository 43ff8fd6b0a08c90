-- The exemption percentage of a person's tax type on a pay date (0 when none): the person's tax type is the
-- decree's value of the item linked to the company's tax coding table (FeeTaxCode); the exemption is that
-- type's tbl_fee_taxAbility row with the latest FromDate on or before the pay date, in the tax table of the
-- company, employment type and pay date's year (the highest CodeTax). A payment's percentage tax is then
-- reduced to tax x (100 - exemption) / 100. Read with the caller's rights.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_TaxExemption(p_company integer, p_person varchar, p_fiat integer,
                                                    p_employee integer, p_paydate varchar)
RETURNS numeric LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN coalesce((
        SELECT a.Exemption FROM tbl_fee_taxAbility a
         WHERE a.Company = p_company
           AND a.CodeTax = (SELECT max(h.CodeTax) FROM Tbl_Fee_HeaderTax h
                             WHERE h.Company = p_company AND h.EmployeeCode = p_employee
                               AND h.Year = left(p_paydate, 4)::integer)
           AND a.FromDate <= p_paydate
           AND a.TaxTypeCoding = (SELECT btrim(d.FiatValue) FROM Tbl_Fee_FiatDetail d
                                    JOIN Tbl_Fee_BehoofMaster m ON m.Company = d.Company AND m.BehoofCode = d.BehoofCode
                                    JOIN Main.Tbl_SystemManager s ON s.Company = m.Company
                                                                 AND m.LinkedCodingTable = s.FeeTaxCode
                                   WHERE d.Company = p_company AND d.PersonelCode = p_person AND d.FiatCode = p_fiat
                                   LIMIT 1)
         ORDER BY a.FromDate DESC LIMIT 1), 0);
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_TaxExemption(integer, varchar, integer, integer, varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_TaxExemption IS
    'The exemption percentage of a person''s tax type on a pay date. For the payments'' percentage tax.';
