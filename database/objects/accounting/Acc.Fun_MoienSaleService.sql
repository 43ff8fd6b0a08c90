-- The purchases recorded straight in vouchers: one row per voucher line on a subsidiary account of a
-- service purchase (MoeinType 1), its value-added tax (2) or its duties (3), with the line's counterparty
-- (its person, else its company). Rate is the line's amount; Return is 1 for a line on the credit side.
-- Internal: read by Acc.SP_ReportDetailBuy_169 for the session's company.
CREATE OR REPLACE FUNCTION Acc.Fun_MoienSaleService(p_company integer)
RETURNS TABLE (Company integer, DocumentNo integer, DocumentDate varchar, RefRecNo integer, NoDetection varchar,
               CodeFormal varchar, MoeinType integer, Rate numeric, CodeObject varchar, NameObject varchar,
               Return integer, CustomerName varchar, CustomerFamily varchar, TypeCompany integer,
               KindPersona integer, PostalCode varchar, Tel varchar, Address varchar, EconomicCode varchar,
               NationalCode varchar, TTMS_Ostan varchar, TTMS_Shahr varchar)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT h.Company, h.DocumentNo, h.DocumentDate::varchar, h.RecNo, d.NoDetection::varchar,
           coalesce(d.CodeFormal, p.CodePersona, k.CodeCompany)::varchar, m.MoeinType::integer,
           abs(coalesce(d.Debtor, 0) - coalesce(d.Creditor, 0)), m.CodeMoein::varchar, m.NameMoein::varchar,
           CASE WHEN coalesce(d.Creditor, 0) > coalesce(d.Debtor, 0) THEN 1 ELSE 0 END,
           CASE WHEN p.RecNo IS NOT NULL THEN p.NamePersona END::varchar,
           coalesce(p.FamilyPersona, k.NameCompany)::varchar,
           CASE WHEN p.RecNo IS NOT NULL THEN 1 WHEN k.RecNo IS NOT NULL THEN coalesce(k.TypeCompany, 2) END::integer,
           coalesce(p.KindPersona, k.KindPersona)::integer,
           coalesce(p.PostalCode, k.PostalCode)::varchar, coalesce(p.Tel, k.Tel)::varchar,
           coalesce(p.Address, k.Address)::varchar, coalesce(p.CodeEconomic, k.CodeEconomic)::varchar,
           coalesce(p.NationalCode, k.NationalCode)::varchar, coalesce(p.TTMS_Ostan, k.TTMS_Ostan)::varchar,
           coalesce(p.TTMS_Shahr, k.TTMS_Shahr)::varchar
      FROM dbo.Tbl_Acc_HeadDocumentAccounting h
      JOIN dbo.Tbl_Acc_DetailDocumentAccounting d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
      JOIN dbo.Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein
      LEFT JOIN dbo.Tbl_Acc_DefinePersona p ON p.Company = d.Company AND p.RecNo = d.RNPersona
      LEFT JOIN dbo.Tbl_Acc_DefineCompany k ON k.Company = d.Company AND k.RecNo = d.RNCompany
     WHERE h.Company = p_company AND m.MoeinType IN (1, 2, 3)
$$;
REVOKE ALL ON FUNCTION Acc.Fun_MoienSaleService(integer) FROM PUBLIC;

COMMENT ON FUNCTION Acc.Fun_MoienSaleService IS
    'Voucher lines of service purchases, their tax and duties. Called by Acc.SP_ReportDetailBuy_169 (definer).';
