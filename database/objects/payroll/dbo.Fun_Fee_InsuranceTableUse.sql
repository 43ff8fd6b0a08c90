-- Why a kind's yearly insurance table of a year may not change nor go: the first use found, as its message;
-- null when unused. Payslips of the year and kind; a score table's values under the year (a score item
-- finds them for every kind with a table of that year); and, once the table has rates, an insured state
-- some decree of the year holds (a decree keeps the state's code). A user's role asks of its
-- session's company only.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_InsuranceTableUse(p_company integer, p_kind integer, p_year integer)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    RETURN CASE
        WHEN EXISTS (SELECT 1 FROM Tbl_Fee_MonthFee
                      WHERE Company = p_company AND CodeInsurance = p_kind AND Year = p_year)
            THEN ' در سال ' || p_year || ' حقوق حساب شده است.'
        WHEN EXISTS (SELECT 1 FROM Main.Tbl_FormsData f
                       JOIN Main.Tbl_DefineTables t ON t.TblSystem = f.Company AND t.ID = f.RefTable
                      CROSS JOIN LATERAL (VALUES (t.TblHeader1, f.H1), (t.TblHeader2, f.H2),
                                                 (t.TblHeader3, f.H3), (t.TblHeader4, f.H4)) h(source, value)
                       JOIN Rpt.Tbl_CatalogTables c ON c.RecNo = h.source
                      WHERE f.Company = p_company AND h.source BETWEEN 1 AND 99999
                        AND lower(c.TableNameEN) IN ('dbo.tbl_fee_insurancetable', 'tbl_fee_insurancetable')
                        AND btrim(h.value) = p_year::text)
            THEN 'از این جدول بیمه در داده های جدول امتیازی استفاده شده است'
        ELSE (SELECT 'آیتم ' || c.cTitle || ' در حکم به عنوان :' || k.ctTitle || ' استفاده شده است'
                FROM Main.Tbl_SystemManager s
                JOIN Main.Tbl_CodingTypes k ON k.ID = s.FeeInsuranceCode
                JOIN Main.Tbl_Codings c ON c.Company = s.Company AND c.cType = s.FeeInsuranceCode
               WHERE s.Company = p_company
                 AND EXISTS (SELECT 1 FROM Tbl_Fee_InsuranceTableDetail r
                              WHERE r.Company = p_company AND r.CodeInsurance = p_kind AND r.Year = p_year
                                AND num_nonnulls(r.BossCent, r.OfficerCent, r.BossIdle, r.OfficerIdle,
                                                 r.OfficerTreatment, r.BossTreatment, r.OfficerFine,
                                                 r.BossFine) > 0)
                 AND EXISTS (SELECT 1 FROM Tbl_Fee_FiatDetail d
                               JOIN Tbl_Fee_FiatMaster m ON m.Company = d.Company AND m.FiatCode = d.FiatCode
                                                        AND m.PersonelCode = d.PersonelCode
                               JOIN Tbl_Fee_BehoofMaster b ON b.Company = d.Company AND b.BehoofCode = d.BehoofCode
                              WHERE d.Company = p_company AND b.INTypeIndex = 7
                                AND b.LinkedCodingTable = s.FeeInsuranceCode
                                AND btrim(d.FiatValue) = c.cCode::text AND left(m.ExecuteDate, 4) = p_year::text)
               ORDER BY c.cCode LIMIT 1)
    END;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_InsuranceTableUse(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_InsuranceTableUse(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_InsuranceTableUse IS
    'The first use of a kind''s yearly insurance table (payslips of the year, score-table values, an insured state in the year''s decrees) as its message, null when unused. Asked by the insurance-table window and dbo.Trg_Fee_InsuranceTable_Rules.';
