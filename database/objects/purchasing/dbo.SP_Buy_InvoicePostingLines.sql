-- The raw voucher lines of the purchase invoices (kinds 1167 to 1169) of a warehouse posting run: the
-- warehouse's line builder (Clr.SP_CreateDocument) has gathered the run's unposted stock-card rows in
-- pg_temp.Tmp_Clr_PostRows and calls this for the invoices among them, which purchasing owns.
-- Goods rows (accounts of the item's group for purchases, kind argument 3): the estimate cleared (S), the
-- cost less freight and other costs (Tot - C - G) on the interim order account when the group has one
-- (their own documents bring those there), else the whole cost as the stock card holds it (Tot) on the
-- stock account with freight and other costs (C + G) credited on the row's account to the carrier the
-- price names, else the counterpart; discounts are off the cost already; tax and duty on the fixed
-- accounts, the supplier credited with what the invoice owes less prepayment and deductions, and the
-- prepayment. Service rows (kind argument 2, the service as item): the estimate cleared from the service
-- purchase's price rows, the cost on the stock account with freight and other costs owed apart as for
-- goods, tax and duty, the supplier, the prepayment, and where the service has an interim account the
-- order's base price moved onto it from the stock account. Each document's chosen contract deductions are
-- credited once, on their own accounts, with the run that posts the document's first rows.
-- The stock or interim line carries the whole cost: deductions are withheld from the supplier, not from
-- the cost, so with the deduction lines the voucher balances to the rial. Each line's detail is the one its
-- account takes: the stock lines' the warehouse (as the warehouse's own posting gives it), the others' their
-- party, unless the account takes only the other's kind. Lines of zero are not written; a
-- line whose account the maps do not give carries "*" and a reason naming the document and row and where the
-- account is set.
CREATE OR REPLACE FUNCTION dbo.SP_Buy_InvoicePostingLines(p_company integer, p_user integer)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_tax integer;
    v_toll integer;
BEGIN
    PERFORM Main.SP_RequireOwnTempTable('tmp_clr_postrows');
    PERFORM Main.SP_RequireOwnTempTable('tmp_clr_postformals');
    v_tax := Clr.Fun_FGetCodeMoein(p_company, 3, 5, 0, 0, 0, 0, 3);
    v_toll := Clr.Fun_FGetCodeMoein(p_company, 3, 6, 0, 0, 0, 0, 3);

    DROP TABLE IF EXISTS pg_temp.Tmp_Buy_PostRows;
    CREATE TEMP TABLE Tmp_Buy_PostRows ON COMMIT DROP AS
    SELECT r.*, CASE WHEN r.Service THEN 2 ELSE 3 END AS MapKind,
           CASE WHEN r.Service THEN r.RNService ELSE r.RNObject END AS Item,
           -- a service row's estimate is the service purchase's price row
           CASE WHEN NOT r.Service THEN r.S
                WHEN r.PriceKind = 2 THEN coalesce((SELECT e.SumTot FROM Tbl_Buy_DetailPrice e
                                                     WHERE e.Company = p_company AND e.RefRecNo = r.DRecNo
                                                       AND e.IndexKind = 1 ORDER BY e.RecNo LIMIT 1), 0)
                ELSE 0 END AS Estimate,
           CASE WHEN r.Consignor IS NOT NULL AND r.PriceKind = 3 THEN r.Consignor ELSE r.Counterpart END
               AS ConsignorRule,
           coalesce(r.Consignor, r.Counterpart) AS ConsignorOr
      FROM (SELECT p.*, coalesce(p.KindOfService, 1) = 2 AS Service FROM pg_temp.Tmp_Clr_PostRows p
             WHERE p.Kind BETWEEN 1167 AND 1169) r;

    -- The maps' accounts once per item, kind, project and cost centre.
    DROP TABLE IF EXISTS pg_temp.Tmp_Buy_PostAccounts;
    CREATE TEMP TABLE Tmp_Buy_PostAccounts ON COMMIT DROP AS
    SELECT a.*,
           Clr.Fun_FGetCodeMoein(p_company, 2, 2, coalesce(a.Item, 0), 0, coalesce(a.Project, 0),
                                 coalesce(a.CostCenter, 0), a.MapKind) AS StockMoein,
           Clr.Fun_FGetCodeMoein(p_company, 1, 2, coalesce(a.Item, 0), 0, coalesce(a.Project, 0),
                                 coalesce(a.CostCenter, 0), a.MapKind) AS Estimated,
           Clr.Fun_FGetCodeMoein(p_company, 1, 3, coalesce(a.Item, 0), 0, coalesce(a.Project, 0),
                                 coalesce(a.CostCenter, 0), a.MapKind) AS Prepaid,
           Clr.Fun_FGetCodeMoein(p_company, 1, 4, coalesce(a.Item, 0), 0, coalesce(a.Project, 0),
                                 coalesce(a.CostCenter, 0), a.MapKind) AS Interim
      FROM (SELECT DISTINCT r.Item, r.MapKind, r.Project, r.CostCenter FROM pg_temp.Tmp_Buy_PostRows r) a;

    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_PostRaw');
    INSERT INTO pg_temp.Tmp_Clr_PostRaw
        (Company, UserID, RNDocument, IndexPrice, DateDetection, NoDetection, IndexKind, RNCellar, RNObject,
         RNFormal, StateFormal, RNCostCenter, RNProject, RefRecNo, DRecNo, RNMoein, Debtor, Creditor, VDebtor,
         VCreditor, CurEqualRate, RNValuta, Des, Error, DesError, DRNGroupFormal, DRNGroupProjectFormal,
         DRNGroupCostFormal, NameState, NameKind, DocumentNo)
    SELECT p_company, p_user, r.Kind, r.PriceKind, r.DateDetection, r.NoDetection, l.Role, r.Cellar, r.Item,
           lf.Formal, lf.StateFormal, r.CostCenter, r.Project, r.Document, r.DRecNo, l.Moein,
           -- A negative amount (a decreasing correction) goes to the other side.
           greatest(l.Debit, 0) + greatest(-l.Credit, 0), greatest(l.Credit, 0) + greatest(-l.Debit, 0),
           CASE WHEN l.Currency AND (l.Debit > 0 OR l.Credit < 0) THEN abs(r.V) ELSE 0 END,
           CASE WHEN l.Currency AND (l.Credit > 0 OR l.Debit < 0) THEN abs(r.V) ELSE 0 END,
           CASE WHEN l.Currency THEN r.R ELSE 0 END, CASE WHEN l.Currency THEN r.Valuta END,
           left(coalesce(nullif(l.Des, ''), CASE WHEN l.Debit > 0 OR l.Credit < 0
                                                 THEN coalesce(r.ENDebtor #>> '{}', r.OwnDes)
                                                 ELSE coalesce(r.ENCreditor #>> '{}', r.OwnDes) END), 500),
           CASE WHEN coalesce(l.Moein, 0) <= 0 THEN '*' END,
           CASE WHEN coalesce(l.Moein, 0) <= 0 THEN
               format('سند %s ردیف %s: %s یافت نشد', r.DocumentNo, r.Row, l.Missing)
               || Clr.Fun_PostingAccountWhere(p_company, l.Missing, 'purchase', r.Service, r.Kind,
                                            r.HeadFormalKind) END,
           CASE WHEN l.Groups THEN r.GroupFormal END, CASE WHEN l.Groups THEN r.GroupProject END,
           CASE WHEN l.Groups THEN r.GroupCost END, r.NameState, NULL, r.DocumentNo
      FROM (SELECT r.*, a.StockMoein, a.Estimated, a.Prepaid, a.Interim
              FROM pg_temp.Tmp_Buy_PostRows r
              JOIN pg_temp.Tmp_Buy_PostAccounts a ON coalesce(a.Item, -1) = coalesce(r.Item, -1)
                                                 AND a.MapKind = r.MapKind
                                                 AND coalesce(a.Project, -1) = coalesce(r.Project, -1)
                                                 AND coalesce(a.CostCenter, -1) = coalesce(r.CostCenter, -1)) r
     CROSS JOIN LATERAL (
        -- Goods rows.
        SELECT * FROM (
            SELECT 4 AS Role, r.Estimate AS Debit, 0::numeric AS Credit, r.Estimated AS Moein,
                   r.Counterpart AS Formal, '' AS Des, true AS Groups, false AS Currency,
                   'معین خرید برآوردی' AS Missing, false AS Stock
            UNION ALL SELECT CASE WHEN coalesce(r.Interim, 0) > 0 THEN 6 ELSE 1 END,
                CASE WHEN coalesce(r.Interim, 0) > 0 THEN r.Tot - r.C - r.G ELSE r.Tot END, 0,
                CASE WHEN coalesce(r.Interim, 0) > 0 THEN r.Interim ELSE r.StockMoein END, r.Counterpart,
                CASE WHEN coalesce(r.Interim, 0) > 0 THEN 'بهای اصلی سفارش' ELSE '' END, false, NOT coalesce(r.Interim, 0) > 0,
                'معین موجودی', NOT coalesce(r.Interim, 0) > 0
            -- freight and other costs on stock: owed outside the supplier's invoice, to the carrier the
            -- price names, else the counterpart
            UNION ALL SELECT 6, 0, CASE WHEN coalesce(r.Interim, 0) > 0 THEN 0 ELSE r.C + r.G END,
                CASE WHEN r.PriceKind = 1 THEN r.Estimated ELSE r.RowMoein END, r.ConsignorOr, 'هزینه حمل و سایر هزینه ها',
                true, false, CASE WHEN r.PriceKind = 1 THEN 'معین خرید برآوردی' ELSE 'معین ردیف' END, false
            UNION ALL SELECT 2, r.T, 0, v_tax, r.RowFormal,
                coalesce(r.ENBelong #>> '{}', 'مالیات بر ارزش افزوده '), true, false,
                'معین ثابت مالیات بر ارزش افزوده', false
            UNION ALL SELECT 3, r.L, 0, v_toll, r.RowFormal,
                coalesce(r.ENBelong #>> '{}', 'عوارض بر ارزش افزوده '), true, false,
                'معین ثابت عوارض بر ارزش افزوده', false
            UNION ALL SELECT 4, 0, r.Tot + r.Estimate - r.P - r.C - r.G + r.T + r.L - r.D,
                CASE WHEN r.PriceKind = 1 THEN r.Estimated ELSE r.RowMoein END, r.ConsignorRule, '', true, true,
                CASE WHEN r.PriceKind = 1 THEN 'معین خرید برآوردی' ELSE 'معین ردیف' END, false
            UNION ALL SELECT 5, 0, r.P, r.Prepaid, r.Counterpart, 'پیش پرداخت ', true, false,
                'معین پیش پرداخت خرید', false
        ) g WHERE NOT r.Service
        UNION ALL
        -- Service rows.
        SELECT * FROM (
            SELECT 4 AS Role, r.Estimate AS Debit, 0::numeric AS Credit, r.Estimated AS Moein,
                   r.Counterpart AS Formal, '' AS Des, true AS Groups, false AS Currency,
                   'معین خرید برآوردی' AS Missing, false AS Stock
            UNION ALL SELECT 1, r.Tot, 0, r.StockMoein, r.RowFormal, '', false, true, 'معین موجودی', true
            UNION ALL SELECT 2, r.T, 0, v_tax, r.RowFormal,
                coalesce(r.ENBelong #>> '{}', 'مالیات بر ارزش افزوده '), true, false,
                'معین ثابت مالیات بر ارزش افزوده', false
            UNION ALL SELECT 3, r.L, 0, v_toll, r.RowFormal,
                coalesce(r.ENBelong #>> '{}', 'عوارض بر ارزش افزوده '), true, false,
                'معین ثابت عوارض بر ارزش افزوده', false
            UNION ALL SELECT 4, 0, r.Tot + r.Estimate - r.P - r.C - r.G + r.T + r.L - r.D,
                CASE WHEN r.PriceKind = 1 THEN r.Estimated ELSE r.RowMoein END, r.ConsignorRule, '', true, true,
                CASE WHEN r.PriceKind = 1 THEN 'معین خرید برآوردی' ELSE 'معین ردیف' END, false
            UNION ALL SELECT 5, 0, r.P, r.Prepaid, r.Counterpart, 'پیش پرداخت ', true, false,
                'معین پیش پرداخت خرید', false
            -- freight and other costs, in the cost on the stock account: owed apart, as for goods
            UNION ALL SELECT 6, 0, r.C + r.G, CASE WHEN r.PriceKind = 1 THEN r.Estimated ELSE r.RowMoein END,
                r.ConsignorOr, 'هزینه حمل و سایر هزینه ها', true, false,
                CASE WHEN r.PriceKind = 1 THEN 'معین خرید برآوردی' ELSE 'معین ردیف' END, false
            -- the order's base price onto the interim account, released from the stock account
            UNION ALL SELECT 6, CASE WHEN coalesce(r.Interim, 0) > 0 THEN r.Tot ELSE 0 END, 0, r.Interim, r.ConsignorOr,
                'بهای اصلی سفارش', true, false, 'معین واسط بهای سفارش', false
            UNION ALL SELECT 7, 0, CASE WHEN coalesce(r.Interim, 0) > 0 THEN r.Tot ELSE 0 END, r.StockMoein, r.RowFormal, '',
                false, true, 'معین موجودی', true
        ) s WHERE r.Service
     ) l
      LEFT JOIN pg_temp.Tmp_Clr_PostFormals pf ON pf.RecNo = l.Formal
      LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = p_company AND m.RecNo = l.Moein
     -- The line's detail as its account takes it: a stock line the warehouse (kind 9), as the warehouse's
     -- own posting gives it, every other line its party, unless the account takes only the other's kind.
     CROSS JOIN LATERAL (
        SELECT CASE WHEN l.Stock THEN strpos(coalesce(m.Formal, ''), '{9}') > 0
                                      OR strpos(coalesce(m.Formal, ''), '{' || coalesce(pf.StateFormal, 0) || '}') = 0
                    ELSE strpos(coalesce(m.Formal, ''), '{9}') > 0
                         AND strpos(coalesce(m.Formal, ''), '{' || coalesce(pf.StateFormal, 0) || '}') = 0
               END AS Cellar) w
     CROSS JOIN LATERAL (SELECT CASE WHEN w.Cellar THEN r.Cellar ELSE l.Formal END AS Formal,
                                CASE WHEN w.Cellar THEN 9 ELSE pf.StateFormal END AS StateFormal) lf
     WHERE l.Debit <> 0 OR l.Credit <> 0;

    -- Each document's chosen contract deductions, once: with the run that posts its first rows (none of
    -- its stock-card rows posted before).
    INSERT INTO pg_temp.Tmp_Clr_PostRaw
        (Company, UserID, RNDocument, IndexPrice, DateDetection, NoDetection, IndexKind, RNCellar, RNObject,
         RNFormal, StateFormal, RNCostCenter, RNProject, RefRecNo, DRecNo, RNMoein, Debtor, Creditor, Des, Error,
         DesError, NameState, DocumentNo)
    SELECT p_company, p_user, r.Kind, r.PriceKind, r.DateDetection, r.NoDetection, 8, r.Cellar, NULL,
           r.Counterpart, lf.StateFormal, r.CostCenter, r.Project, r.Document, r.DRecNo, t.RNMoein, 0,
           round(s.SumDeductions, coalesce(r.Places, 0)), left(t.DeductionsTitle, 500),
           CASE WHEN coalesce(t.RNMoein, 0) <= 0 THEN '*' END,
           CASE WHEN coalesce(t.RNMoein, 0) <= 0 THEN
               format('سند %s: معین کسور قرارداد «%s» یافت نشد', r.DocumentNo, t.DeductionsTitle) END,
           r.NameState, r.DocumentNo
      FROM (SELECT DISTINCT ON (r.Document) r.*,
                   (SELECT CASE WHEN v.ValutaDecimal = 1 THEN 3 ELSE 0 END FROM Tbl_Acc_DefineValuta v
                     WHERE v.Company = p_company AND v.RecNo = dbo.Fun_Acc_BaseValuta(p_company)) AS Places
              FROM pg_temp.Tmp_Buy_PostRows r ORDER BY r.Document, r.Row, r.DRecNo) r
      JOIN Tbl_Buy_SelectDeductionsTreaty s ON s.Company = p_company AND s.RefRecNo = r.Document
                                           AND s.IndexDocument = r.Kind
      JOIN Tbl_Buy_DeductionsTreaty t ON t.Company = s.Company AND t.DRecNo = s.AdvertRecNo
      LEFT JOIN pg_temp.Tmp_Clr_PostFormals lf ON lf.RecNo = r.Counterpart
     WHERE s.SumDeductions <> 0
       AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d
                         JOIN Tbl_Clr_CardexObject c ON c.Company = d.Company AND c.RefDRecNo = d.DRecNo
                        WHERE d.Company = p_company AND d.RefRecNo = r.Document AND c.AdvertNo > 0);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_InvoicePostingLines(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Buy_InvoicePostingLines IS
    'Writes the raw voucher lines of the purchase invoices of a warehouse posting run; the contract is in the file''s head. Called by Clr.SP_CreateDocument.';
