-- The service purchase documents of a kind (their keys, in this order) as a transfer file carries them to
-- another server: one entry per row, with the document's key, number, date and tracking, and every reference
-- by its code (party and its detail kind, cost centre, activity, service), so that the receiver finds its own
-- rows by code and never by this server's keys. Runs with the caller's rights: only documents, rows and
-- price rows the session user may read come out. With p_amounts the actual price of a document not priced
-- automatically (rate, amount, VAT %, and the rest the pricing typed: discounts, carriage, other costs,
-- prepayment, duty, the currency by its name with its amount and rate, the supplier's invoice number and
-- date), else none.
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_TransferDocuments(p_kind integer, p_recnos integer[], p_amounts boolean)
RETURNS jsonb LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT coalesce(jsonb_agg(jsonb_build_object(
               'SourceRecNo', h.RecNo, 'DocumentNo', h.DocumentNo::text, 'DocumentDate', h.DocumentDate,
               'NoDetection', coalesce(h.NoDetection, ''), 'DateDetection', coalesce(h.DateDetection, ''),
               'FormalCode', coalesce(f.CodeFormal, ''), 'StateFormal', coalesce(f.StateFormal::text, ''),
               'CostCenterCode', coalesce(c.CodeCostCenter, ''), 'ProjectCode', coalesce(p.CodeProject, ''),
               'ServiceCode', coalesce(s.ServiceCode, ''), 'Qty', trim_scale(d.Value)::text,
               'Des', coalesce(d.Des, ''),
               'Rate', coalesce(trim_scale(a.RateFactor)::text, ''), 'Amount', coalesce(trim_scale(a.TotFactor)::text, ''),
               'Tax', coalesce(trim_scale(a.Tax)::text, ''),
               'Discount', coalesce(trim_scale(nullif(a.RialDiscount, 0))::text, ''),
               'DiscountPercent', coalesce(trim_scale(nullif(a.CentDiscount, 0))::text, ''),
               'CostCarry', coalesce(trim_scale(nullif(a.CostCarry, 0))::text, ''),
               'Other', coalesce(trim_scale(nullif(a.Other, 0))::text, ''),
               'Prepayment', coalesce(trim_scale(nullif(a.Prepayment, 0))::text, ''),
               'Toll', coalesce(trim_scale(nullif(a.Toll, 0))::text, ''),
               'Valuta', coalesce(a.NameValuta, ''),
               'CurAmount', coalesce(trim_scale(nullif(a.SumTotValuta, 0))::text, ''),
               'CurEqualRate', coalesce(trim_scale(nullif(a.Valuta_Rate, 0))::text, ''),
               'FactorNo', coalesce(a.FactorNo, ''), 'FactorDate', coalesce(a.FactorDate, ''))
               ORDER BY k.n, d.Row, d.DRecNo), '[]')
      FROM unnest(p_recnos) WITH ORDINALITY k(RecNo, n)
      JOIN Tbl_Buy_HeadDocument h ON h.Company = Main.Fun_SessionCompany() AND h.RecNo = k.RecNo
                                 AND h.IndexDocument = p_kind
      JOIN Tbl_Buy_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
      LEFT JOIN View_Acc_ListFormal f ON f.Company = h.Company AND f.RecNo = coalesce(d.RNDFormal, h.RNFormal)
      LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = h.Company AND c.RecNo = coalesce(d.RNDCostCenter, h.RNCostCenter)
      LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = h.Company AND p.RecNo = coalesce(d.RNDProject, h.RNProject)
      LEFT JOIN Sal.Tbl_DefineService s ON s.Company = h.Company AND s.RecNo = d.RNService
      LEFT JOIN LATERAL (SELECT x.RateFactor, x.TotFactor, x.Tax, x.RialDiscount, x.CentDiscount, x.CostCarry,
                                x.Other, x.Prepayment, x.Toll, x.SumTotValuta, x.Valuta_Rate, x.FactorNo,
                                x.FactorDate, v.NameValuta
                           FROM Tbl_Buy_DetailPrice x
                           LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = x.Company AND v.RecNo = x.RefValuta
                          WHERE p_amounts AND coalesce(h.AutoPrice, 0) = 0 AND x.Company = d.Company
                            AND x.RefRecNo = d.DRecNo AND x.IndexKind = 2
                          ORDER BY x.RecNo LIMIT 1) a ON true
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_TransferDocuments(integer, integer[], boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Buy_TransferDocuments(integer, integer[], boolean) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Buy_TransferDocuments IS
    'The rows of service purchase documents with every reference by its code, as the transfer files carry them; the caller''s rights decide what comes out. Called by BuyTransfer::fSendDocuments.';
