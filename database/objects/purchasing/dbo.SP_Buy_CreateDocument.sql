-- The raw voucher lines of priced service purchase documents, for one user's posting run, written to the
-- transaction's pg_temp.Tmp_Clr_PostRaw (as the warehouse's, so that its grouping serves both): every
-- unposted price row of the documents (its amount rounded to whole rials not 0, or an actual price) becomes
-- the lines of its kind, purchases 1013, 1014, 1017 and returns 1091, 1092; p_cardex, when given, keeps only those price rows.
-- Amounts are rounded to three places where the base currency has decimals, else to whole rials, currency
-- amounts to three, before any line is made, so every record's lines balance to the rial:
-- - a purchase debits the survey share (an actual price's survey price, role 2), the amount (the purchase
--   account), VAT and duty (fixed accounts 5 and 6), and credits the supplier (the row's creditor account;
--   a survey price the survey account) with what is left after prepayment, carriage and the contract
--   deductions; prepayment (role 3) and carriage (role 4, the consignor's or the supplier's) are credited
--   on their own lines, so nothing subtracted goes unposted; kinds 1013 and 1014 with a role 4 account also
--   pass the amount through the order-cost clearing account;
-- - a document's contract deductions are credited once, with the first of its records in the first
--   voucher that posts any of it (the ledger records the document, dbo.SP_Buy_SendPosting), and that
--   record's generic discount corrected so the discounts of the run come to the deductions; a document
--   whose deductions a live voucher holds subtracts no discount again;
-- - a return mirrors a purchase without deductions or order costs; a repair price row's supplier side is
--   fixed account 17.
-- A negative amount goes to the other side. A line whose account the maps do not give is written with
-- Error "*" and a reason naming the document and row; lines of zero are not written. Result: Deductions,
-- the documents whose deductions the lines carry, and HaveRepair, 1 when a repair price row was met.
DROP FUNCTION IF EXISTS dbo.SP_Buy_CreateDocument(integer, integer, integer[], integer[]);
CREATE FUNCTION dbo.SP_Buy_CreateDocument(p_company integer, p_user integer, p_documents integer[],
                                          p_cardex integer[] DEFAULT NULL)
RETURNS TABLE (Deductions integer[], HaveRepair integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_p integer;
    v_tax integer := Clr.Fun_FGetCodeMoein(p_company, 3, 5, 0, 0, 0, 0, 2);
    v_toll integer := Clr.Fun_FGetCodeMoein(p_company, 3, 6, 0, 0, 0, 0, 2);
    v_return integer := Clr.Fun_FGetCodeMoein(p_company, 3, 17, 0, 0, 0, 0, 2);
    v_deductions integer[];
    v_repair integer;
BEGIN
    SELECT CASE WHEN v.ValutaDecimal = 1 THEN 3 ELSE 0 END INTO v_p
      FROM Tbl_Acc_DefineValuta v WHERE v.Company = p_company AND v.RecNo = dbo.Fun_Acc_BaseValuta(p_company);
    v_p := coalesce(v_p, 0);

    -- The raw lines live for the build's transaction only, as the warehouse's (Clr.SP_CreateDocument).
    DROP TABLE IF EXISTS pg_temp.Tmp_Clr_PostRaw;
    CREATE TEMP TABLE Tmp_Clr_PostRaw (LIKE Clr.Tbl_TempAccountingRaw INCLUDING DEFAULTS) ON COMMIT DROP;
    -- (the pools' first rows stay empty: these lines are one row's each)
    ALTER TABLE pg_temp.Tmp_Clr_PostRaw ALTER AutoNumber DROP NOT NULL, ADD FirstRefRecNo integer,
        ADD FirstDRecNo integer;

    DROP TABLE IF EXISTS pg_temp.Tmp_Buy_PostFormals;
    CREATE TEMP TABLE Tmp_Buy_PostFormals ON COMMIT DROP AS
    SELECT DISTINCT ON (f.RecNo) f.RecNo, f.StateFormal, f.NameFormal
      FROM View_Acc_ListFormal f
     WHERE f.Company = p_company
       AND f.RecNo IN (SELECT h.RNFormal FROM Tbl_Buy_HeadDocument h
                        WHERE h.Company = p_company AND h.RecNo = ANY (p_documents)
                       UNION
                       SELECT d.RNDFormal FROM Tbl_Buy_DetailDocument d
                        WHERE d.Company = p_company AND d.RefRecNo = ANY (p_documents))
     ORDER BY f.RecNo, f.StateFormal;
    ANALYZE pg_temp.Tmp_Buy_PostFormals;

    DROP TABLE IF EXISTS pg_temp.Tmp_Buy_PostRows;
    CREATE TEMP TABLE Tmp_Buy_PostRows ON COMMIT DROP AS
    WITH tk AS MATERIALIZED (
        SELECT k.Kind, t.ENDebtor, t.ENCreditor, t.ENBelong
          FROM (SELECT DISTINCT h.IndexDocument AS Kind FROM Tbl_Buy_HeadDocument h
                 WHERE h.Company = p_company AND h.RecNo = ANY (p_documents)) k
          JOIN Tbl_Main_DesAccounting t ON t.Company = p_company AND t.RefSystem = 6
                                       AND t.IndexItems = CASE WHEN k.Kind IN (1013, 1014) THEN 2 ELSE 1 END)
    SELECT h.RecNo AS Document, h.DocumentNo, h.IndexDocument AS Kind, h.DateDetection, h.NoDetection,
           d.DRecNo, d.Row, d.RNService, p.RecNo AS Price, p.Priority, p.IndexKind AS PriceKind,
           round(p.Tot, v_p) AS Tot, round(p.Prepayment, v_p) AS P,
           CASE WHEN p.IndexKind = 3 THEN 0 ELSE round(p.CostCarry, v_p) END AS C,
           round(p.CostCarryGeneric, v_p) AS G, round(p.RialTax, v_p) AS T, round(p.RialToll, v_p) AS L,
           round(p.RialDiscountGeneric, v_p) AS Disc,
           CASE WHEN p.Valuta_Rate > 0 AND p.RefValuta IS NOT NULL THEN round(p.TotValuta, 3) ELSE 0 END AS V,
           CASE WHEN p.Valuta_Rate > 0 AND p.RefValuta IS NOT NULL THEN round(p.Valuta_Rate, v_p) ELSE 0 END AS R,
           CASE WHEN p.Valuta_Rate > 0 THEN p.RefValuta END AS Valuta,
           -- an actual price's survey share (a survey below 0 counts as none)
           CASE WHEN p.IndexKind = 2
                THEN greatest(round(coalesce((SELECT e.SumTot FROM Tbl_Buy_DetailPrice e
                                               WHERE e.Company = p.Company AND e.RefRecNo = p.RefRecNo
                                                 AND e.IndexKind = 1 ORDER BY e.RecNo LIMIT 1), 0), v_p), 0)
                ELSE 0 END AS S,
           p.RNConsignor AS Consignor, nullif(d.AccRNMoein, 0) AS RowMoein,
           h.RNFormal AS Supplier, coalesce(d.RNDFormal, h.RNFormal) AS RowFormal,
           coalesce(d.RNDProject, h.RNProject) AS Project, coalesce(d.RNDCostCenter, h.RNCostCenter) AS CostCenter,
           coalesce(d.DRNGroupFormal, h.RNGroupFormal) AS GroupFormal,
           coalesce(d.DRNGroupProjectFormal, h.RNGroupProjectFormal) AS GroupProject,
           coalesce(d.DRNGroupCostFormal, h.RNGroupCostFormal) AS GroupCost,
           CASE p.IndexKind WHEN 1 THEN 'برآوردی'
                            WHEN 2 THEN CASE WHEN d.Value <> 0 THEN 'واقعی' WHEN p.Tot >= 0 THEN 'واقعی(افزاینده)'
                                             ELSE 'واقعی(کاهنده)' END
                            ELSE CASE WHEN p.Tot >= 0 THEN 'اصلاح افزاینده' ELSE 'اصلاح کاهنده' END
           END::varchar(100) AS NameState,
           sd.NameKind,
           CASE WHEN t.Kind IS NOT NULL THEN jsonb_build_object(
                    'ratefactor', to_char(coalesce(p.RateFactor, 0), 'FM999,999,999,999,990.###'),
                    'Value', CASE WHEN d.Value = trunc(d.Value) THEN trunc(d.Value)::text
                                  ELSE round(d.Value, 3)::text END,
                    'DocumentNo', h.DocumentNo::text, 'AdvertNo', coalesce(d.AdvertNo, 0)::text,
                    'ServiceCode', sv.ServiceCode, 'ServiceName', sv.ServiceName, 'Date', p.FactorDate,
                    'DocumentDate', h.DocumentDate, 'FactorDate', p.FactorDate, 'FactorNo', p.FactorNo,
                    'FullDes', h.FullDes, 'Des', d.Des, 'PriceDes', p.Des, 'NameFormal', hf.NameFormal,
                    'NameKind', sd.NameKind, 'NameScruple', u.NameScruple) END AS Fields,
           t.ENDebtor, t.ENCreditor, t.ENBelong,
           row_number() OVER (PARTITION BY h.RecNo ORDER BY d.Row, d.DRecNo, p.Priority, p.RecNo) AS Ordinal
      FROM Tbl_Buy_HeadDocument h
      JOIN Tbl_Buy_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
      JOIN Tbl_Buy_DetailPrice p ON p.Company = d.Company AND p.RefRecNo = d.DRecNo
      LEFT JOIN Tbl_Clr_SetupDocuments sd ON sd.Company = h.Company AND sd.IndexKind = h.IndexDocument
      LEFT JOIN tk t ON t.Kind = h.IndexDocument
      LEFT JOIN LATERAL (SELECT s.ServiceCode, s.ServiceName FROM Sal.Tbl_DefineService s
                          WHERE t.Kind IS NOT NULL AND s.Company = d.Company AND s.RecNo = d.RNService) sv ON true
      LEFT JOIN LATERAL (SELECT u.NameScruple FROM Tbl_Clr_DefineScruple u
                          WHERE t.Kind IS NOT NULL AND u.Company = d.Company AND u.RecNo = d.RNScruple) u ON true
      LEFT JOIN pg_temp.Tmp_Buy_PostFormals hf ON hf.RecNo = h.RNFormal
     WHERE h.Company = p_company AND h.RecNo = ANY (p_documents)
       AND h.IndexDocument IN (1013, 1014, 1017, 1091, 1092)
       AND (p_cardex IS NULL OR p.RecNo = ANY (p_cardex))
       AND coalesce(p.AdvertNo, 0) = 0 AND (round(p.Tot, 0) <> 0 OR p.IndexKind = 2);
    -- (figures of its own, so that the lines' statement hashes its joins rather than walking them per row;
    -- of the columns they join on only: the templates' fields and texts took most of its time,
    -- bench_buyvoucher's 6,000 rows 16 ms against 2)
    ANALYZE pg_temp.Tmp_Buy_PostRows (Document, Kind, RNService, Project, CostCenter);

    -- The documents' deductions, for purchases whose deductions no live voucher holds yet.
    DROP TABLE IF EXISTS pg_temp.Tmp_Buy_PostDeductions;
    CREATE TEMP TABLE Tmp_Buy_PostDeductions ON COMMIT DROP AS
    SELECT r.Document, t.RNMoein, t.DeductionsTitle, round(s.SumDeductions, v_p) AS Amount
      FROM (SELECT DISTINCT r.Document, r.Kind FROM pg_temp.Tmp_Buy_PostRows r WHERE r.Kind IN (1013, 1014, 1017)) r
      JOIN Tbl_Buy_SelectDeductionsTreaty s ON s.Company = p_company AND s.RefRecNo = r.Document
                                           AND s.IndexDocument = r.Kind
      JOIN Tbl_Buy_DeductionsTreaty t ON t.Company = s.Company AND t.DRecNo = s.AdvertRecNo
     WHERE NOT EXISTS (SELECT 1 FROM Acc.Tbl_PostedDocuments pd
                        WHERE pd.Company = p_company AND pd.BuildID = 4 AND pd.DocumentKind = 2
                          AND pd.RNDocument = r.Document);

    -- The discounts of a purchase's records come to its deductions: the first record takes the difference
    -- while the deductions are still to post, and none subtracts a discount once a voucher holds them.
    UPDATE pg_temp.Tmp_Buy_PostRows r
       SET Disc = CASE WHEN x.Posted THEN 0
                       WHEN r.Ordinal = 1 THEN r.Disc + x.Deductions - x.Discounts
                       ELSE r.Disc END
      FROM (SELECT r.Document, sum(r.Disc) AS Discounts,
                   coalesce((SELECT sum(d.Amount) FROM pg_temp.Tmp_Buy_PostDeductions d
                              WHERE d.Document = r.Document), 0) AS Deductions,
                   EXISTS (SELECT 1 FROM Acc.Tbl_PostedDocuments pd
                            WHERE pd.Company = p_company AND pd.BuildID = 4 AND pd.DocumentKind = 2
                              AND pd.RNDocument = r.Document) AS Posted
              FROM pg_temp.Tmp_Buy_PostRows r WHERE r.Kind IN (1013, 1014, 1017) GROUP BY r.Document
            -- (a document without discounts or deductions has nothing to make up)
            HAVING bool_or(r.Disc <> 0) OR EXISTS (SELECT 1 FROM pg_temp.Tmp_Buy_PostDeductions d
                                                    WHERE d.Document = r.Document)) x
     WHERE r.Document = x.Document;

    UPDATE pg_temp.Tmp_Buy_PostRows r
       SET ENDebtor = to_jsonb(Main.Fun_DesRender(r.ENDebtor, r.Fields || jsonb_build_object('NameState', r.NameState))),
           ENCreditor = to_jsonb(Main.Fun_DesRender(r.ENCreditor, r.Fields || jsonb_build_object('NameState', r.NameState))),
           ENBelong = to_jsonb(CASE WHEN coalesce(jsonb_array_length(r.ENBelong), 0) > 0
                                    THEN Main.Fun_DesRender(r.ENBelong, r.Fields || jsonb_build_object('NameState', r.NameState)) END)
     WHERE r.Fields IS NOT NULL;

    DROP TABLE IF EXISTS pg_temp.Tmp_Buy_PostAccounts;
    CREATE TEMP TABLE Tmp_Buy_PostAccounts ON COMMIT DROP AS
    SELECT a.*,
           Clr.Fun_FGetCodeMoein(p_company, 2, 2, a.RNService, 0, coalesce(a.Project, 0), coalesce(a.CostCenter, 0), 2)
               AS Purchase,
           nullif(Clr.Fun_FGetCodeMoein(p_company, 1, 2, a.RNService, 0, coalesce(a.Project, 0),
                                        coalesce(a.CostCenter, 0), 2), 0) AS Survey,
           nullif(Clr.Fun_FGetCodeMoein(p_company, 1, 3, a.RNService, 0, coalesce(a.Project, 0),
                                        coalesce(a.CostCenter, 0), 2), 0) AS Prepaid,
           nullif(Clr.Fun_FGetCodeMoein(p_company, 1, 4, a.RNService, 0, coalesce(a.Project, 0),
                                        coalesce(a.CostCenter, 0), 2), 0) AS Interim
      FROM (SELECT DISTINCT r.RNService, r.Project, r.CostCenter FROM pg_temp.Tmp_Buy_PostRows r) a;
    ANALYZE pg_temp.Tmp_Buy_PostAccounts;

    INSERT INTO pg_temp.Tmp_Clr_PostRaw
        (Company, UserID, RNDocument, IndexPrice, DateDetection, NoDetection, IndexKind, RNCellar, RNObject,
         RNFormal, StateFormal, RNCostCenter, RNProject, RefRecNo, DRecNo, RNMoein, Debtor, Creditor, VDebtor,
         VCreditor, CurEqualRate, RNValuta, Des, Error, DesError, DRNGroupFormal, DRNGroupProjectFormal,
         DRNGroupCostFormal, NameState, NameKind, DocumentNo)
    SELECT p_company, p_user, r.Kind, r.PriceKind, r.DateDetection, r.NoDetection, l.Role, NULL, r.RNService,
           l.Formal, CASE WHEN l.Consignor THEN 3 ELSE lf.StateFormal END, r.CostCenter, r.Project, r.Document,
           r.DRecNo, l.Moein,
           greatest(l.Debit, 0) + greatest(-l.Credit, 0), greatest(l.Credit, 0) + greatest(-l.Debit, 0),
           CASE WHEN l.Currency AND (l.Debit > 0 OR l.Credit < 0) THEN abs(r.V) ELSE 0 END,
           CASE WHEN l.Currency AND (l.Credit > 0 OR l.Debit < 0) THEN abs(r.V) ELSE 0 END,
           CASE WHEN l.Currency THEN r.R ELSE 0 END, CASE WHEN l.Currency THEN r.Valuta END,
           left(coalesce(nullif(l.Des, ''), CASE WHEN l.Debit > 0 OR l.Credit < 0 THEN r.ENDebtor #>> '{}'
                                                 ELSE r.ENCreditor #>> '{}' END, 'شرح معرفی نشده است'), 500),
           CASE WHEN coalesce(l.Moein, 0) <= 0 THEN '*' END,
           CASE WHEN coalesce(l.Moein, 0) <= 0 THEN
               format('سند %s ردیف %s: %s یافت نشد', r.DocumentNo, r.Row, l.Missing)
               || Clr.Fun_PostingAccountWhere(p_company, l.Missing, 'purchase', true) END,
           CASE WHEN l.Groups THEN r.GroupFormal END, CASE WHEN l.Groups THEN r.GroupProject END,
           CASE WHEN l.Groups THEN r.GroupCost END, r.NameState, r.NameKind, r.DocumentNo
      FROM (SELECT r.*, a.Purchase, a.Survey, a.Prepaid, a.Interim,
                   r.Tot + r.S - r.P - r.C - r.G + r.T + r.L AS Net,
                   coalesce(r.Consignor, r.Supplier) AS Carrier,
                   coalesce(r.ENBelong #>> '{}', '') AS Belong
              FROM pg_temp.Tmp_Buy_PostRows r
              JOIN pg_temp.Tmp_Buy_PostAccounts a ON a.RNService = r.RNService
                                                 AND coalesce(a.Project, -1) = coalesce(r.Project, -1)
                                                 AND coalesce(a.CostCenter, -1) = coalesce(r.CostCenter, -1)) r
     CROSS JOIN LATERAL (
        -- Purchases.
        SELECT * FROM (
            SELECT 1, 4, r.S, 0::numeric, r.Survey, r.Supplier, false, ''::text, true, false, 'معین خرید برآوردی'
            UNION ALL SELECT 2, 1, r.Tot, 0, r.Purchase, r.RowFormal, false, '', false, true, 'معین خرید خدمات'
            UNION ALL SELECT 3, 2, r.T, 0, v_tax, r.RowFormal, false,
                coalesce(nullif(btrim(r.Belong), ''), 'مالیات بر ارزش افزوده '), true, false,
                'معین ثابت مالیات بر ارزش افزوده'
            UNION ALL SELECT 4, 3, r.L, 0, v_toll, r.RowFormal, false,
                coalesce(nullif(btrim(r.Belong), ''), 'عوارض بر ارزش افزوده '), true, false,
                'معین ثابت عوارض بر ارزش افزوده'
            UNION ALL SELECT 6, 4, 0, r.Net - r.Disc,
                CASE WHEN r.PriceKind = 1 THEN r.Survey ELSE r.RowMoein END,
                CASE WHEN r.PriceKind = 3 AND r.Consignor IS NOT NULL THEN r.Consignor ELSE r.Supplier END,
                r.PriceKind = 3 AND r.Consignor IS NOT NULL, '', true, true,
                CASE WHEN r.PriceKind = 1 THEN 'معین خرید برآوردی' ELSE 'معین بستانکار ردیف' END
            UNION ALL SELECT 7, 5, 0, r.P, r.Prepaid, r.Supplier, false, 'پیش پرداخت ', true, false,
                'معین پيش پرداخت خريد'
            -- the carriage the supplier's line leaves out, owed to the carrier
            UNION ALL SELECT 8, 6, 0, r.C + r.G, r.Interim, r.Carrier, r.Consignor IS NOT NULL, 'هزینه حمل ', true,
                false, 'معین واسط بهای سفارش'
            UNION ALL SELECT 9, 6, r.Tot, 0, r.Interim, r.Carrier, r.Consignor IS NOT NULL, 'بهای اصلی سفارش', true,
                true, 'معین واسط بهای سفارش'
             WHERE r.Kind IN (1013, 1014) AND r.Interim IS NOT NULL
            UNION ALL SELECT 10, 7, 0, r.Tot, r.Purchase, r.RowFormal, false, '', false, true, 'معین خرید خدمات'
             WHERE r.Kind IN (1013, 1014) AND r.Interim IS NOT NULL
        ) AS v(Step, Role, Debit, Credit, Moein, Formal, Consignor, Des, Groups, Currency, Missing)
         WHERE r.Kind IN (1013, 1014, 1017)
        UNION ALL
        -- The document's deductions, with its first record.
        SELECT 5, 8, 0::numeric, d.Amount, d.RNMoein, r.Supplier, false, d.DeductionsTitle::text, true, false,
               'معین کسور قرارداد'
          FROM pg_temp.Tmp_Buy_PostDeductions d
         WHERE d.Document = r.Document AND r.Ordinal = 1
        UNION ALL
        -- Returns.
        SELECT * FROM (
            SELECT 1, 4, 0::numeric, r.S, r.Survey, r.Supplier, false, ''::text, true, false, 'معین خرید برآوردی'
            UNION ALL SELECT 2, 1, 0, r.Tot, r.Purchase, r.Supplier, false, '', false, true, 'معین خرید خدمات'
            UNION ALL SELECT 3, 2, 0, r.T, v_tax, r.Supplier, false,
                coalesce(nullif(btrim(r.Belong), ''), 'مالیات بر ارزش افزوده '), true, false,
                'معین ثابت مالیات بر ارزش افزوده'
            UNION ALL SELECT 4, 3, 0, r.L, v_toll, r.Supplier, false,
                coalesce(nullif(btrim(r.Belong), ''), 'عوارض بر ارزش افزوده '), true, false,
                'معین ثابت عوارض بر ارزش افزوده'
            UNION ALL SELECT 6, 4, r.Net, 0,
                CASE WHEN r.PriceKind = 3 THEN v_return WHEN r.PriceKind = 1 THEN r.Survey ELSE r.RowMoein END,
                r.Supplier, false, '', true, true,
                CASE WHEN r.PriceKind = 3 THEN 'معین ثابت 17' WHEN r.PriceKind = 1 THEN 'معین خرید برآوردی'
                     ELSE 'معین بستانکار ردیف' END
            UNION ALL SELECT 7, 5, r.P, 0, r.Prepaid, r.Supplier, false, 'پیش پرداخت ', true, false,
                'معین پيش پرداخت خريد'
            UNION ALL SELECT 8, 6, r.C + r.G, 0, r.Interim, r.Carrier, r.Consignor IS NOT NULL, 'هزینه حمل ', true,
                false, 'معین واسط بهای سفارش'
        ) AS v(Step, Role, Debit, Credit, Moein, Formal, Consignor, Des, Groups, Currency, Missing)
         WHERE r.Kind IN (1091, 1092)
     ) l
      LEFT JOIN pg_temp.Tmp_Buy_PostFormals lf ON lf.RecNo = l.Formal
     WHERE l.Debit <> 0 OR l.Credit <> 0;

    SELECT array_agg(DISTINCT d.Document) INTO v_deductions FROM pg_temp.Tmp_Buy_PostDeductions d
     WHERE d.Amount <> 0 AND EXISTS (SELECT 1 FROM pg_temp.Tmp_Buy_PostRows r WHERE r.Document = d.Document);
    SELECT CASE WHEN bool_or(r.PriceKind = 3) THEN 1 ELSE 0 END INTO v_repair FROM pg_temp.Tmp_Buy_PostRows r;
    RETURN QUERY SELECT coalesce(v_deductions, '{}'), coalesce(v_repair, 0);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_CreateDocument(integer, integer, integer[], integer[]) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Buy_CreateDocument IS
    'Writes the raw voucher lines of priced service purchase documents for a user''s posting run; the contract is in the file''s head. Called by dbo.SP_Buy_BuildPosting.';
