-- The documents behind the cash categories of the cash management report, for the session's company and a
-- date range, each with its rial amount: sale invoices settled as they were issued, goods (1) and services
-- (2) by their rows; purchase receipts' goods lines (5) and service purchase lines (6) that a payment request
-- paid, by the paying treasury document's date; payroll payments made through the bank files, by pay date, a line a month and kind:
-- payslips and payments outside the work record (10), the year-end bonus (11), years-of-service buy-backs
-- (12) and leave buy-backs (13). Only what the user may see: sale amounts under right 3341 without the
-- user's hidden sale processes, no hidden bank account, purchase prices as the purchase windows show them,
-- payroll payments under the bank files' right 773; a hidden amount is null. The other categories
-- (Fun_Cash_KeptCategories) are not kept by the program. Called by the report's two functions only.
CREATE OR REPLACE FUNCTION dbo.Fun_Cash_CategoryDocuments(p_company integer, p_start varchar, p_end varchar)
RETURNS TABLE (Code integer, RecNo integer, FormName varchar, DocumentNo integer, DocumentDate varchar,
               Des varchar, Amount numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_installation boolean := Main.Fun_IsInstallationRole();
    v_sales boolean := Sal.Fun_ShowsSaleAmounts();
    v_processes integer[] := Sal.Fun_HiddenProcesses();
    v_banks integer[] := dbo.Fun_Acc_HiddenAccountsBank();
    v_payroll boolean := Main.Fun_IsInstallationRole() OR Main.Fun_HasRight(773);
    v_cellars integer[];
    v_issuers integer[];
    v_service_prices boolean := true;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    IF NOT v_installation THEN
        v_cellars := ARRAY(SELECT unnest(Clr.Fun_ReadableCellars()) INTERSECT SELECT unnest(Clr.Fun_PricedCellars()));
        v_issuers := dbo.Fun_Buy_ViewableIssuers();
        v_service_prices := dbo.Fun_Buy_ServicePricesShown();
    END IF;
    RETURN QUERY
    SELECT part.Code, h.RecNo, 'فاکتور فروش'::varchar, h.DocumentNo, h.DocumentDate::varchar,
           'تسویه فاکتور فروش'::varchar, CASE WHEN v_sales THEN part.Amount END
      FROM Sal.Tbl_InvoiceSettlement s
      JOIN Sal.Tbl_HeadDocument h ON h.Company = s.Company AND h.RecNo = s.RefSalDoc
      -- The settled sum split between the goods and the service rows by their share of the rows' amount,
      -- the service part rounded and the goods part the rest, so that the two add up to the settlement.
      CROSS JOIN LATERAL (
          SELECT coalesce(round(s.Rial * sum(r.Amount) FILTER (WHERE r.KindOfService = 2)
                                / nullif(sum(r.Amount), 0), 4), 0) AS Service
            FROM (SELECT d.KindOfService, abs(coalesce(d.Qty, 0) * coalesce(d.Rate, 0)) AS Amount
                    FROM Sal.Tbl_DetailDocument d WHERE d.Company = s.Company AND d.RefRecNo = s.RefSalDoc) r
      ) split
      CROSS JOIN LATERAL (VALUES (1, s.Rial - split.Service), (2, split.Service)) part(Code, Amount)
     WHERE s.Company = p_company AND h.DocumentDate BETWEEN p_start AND p_end
       AND coalesce(h.RefProcess, 0) <> ALL (v_processes) AND coalesce(s.RNAccountBank, 0) <> ALL (v_banks)
       AND (part.Amount <> 0 OR part.Code = 1 AND split.Service = 0)
    UNION ALL
    SELECT CASE p.KindOfService WHEN 1 THEN 5 ELSE 6 END, t.RecNo,
           (CASE p.KindOfService WHEN 1 THEN 'پرداخت خرید کالا' ELSE 'پرداخت خرید خدمات' END)::varchar,
           t.DocumentNo, t.DocumentDate::varchar, left(coalesce(d.Des, ''), 100)::varchar,
           CASE WHEN p.KindOfService = 1 AND (v_installation OR g.DRNCellar IS NULL OR g.DRNCellar = ANY (v_cellars))
                  OR p.KindOfService = 2 AND (v_installation OR (v_service_prices AND b.IssuantID = ANY (v_issuers)))
                THEN p.SumTot END
      FROM Tbl_Exr_SelectForPayment p
      JOIN Tbl_Exr_RequestFromExchequerDetails d ON d.Company = p.Company AND d.Id = p.RefRecNo
      JOIN Tbl_Exr_HeadDocument t ON t.Company = d.Company AND t.RecNo = d.ExchequerAdvertRecNo
      LEFT JOIN Tbl_Clr_DetailDocument g ON p.KindOfService = 1 AND g.Company = p.Company AND g.DRecNo = p.AdvertRecNo
      LEFT JOIN Tbl_Buy_DetailDocument e ON p.KindOfService = 2 AND e.Company = p.Company AND e.DRecNo = p.AdvertRecNo
      LEFT JOIN Tbl_Buy_HeadDocument b ON b.Company = e.Company AND b.RecNo = e.RefRecNo
     WHERE p.Company = p_company AND p.IndexDocument = 1999 AND p.KindOfService IN (1, 2)
       AND t.DocumentDate BETWEEN p_start AND p_end AND coalesce(d.RNAccountBank, 0) <> ALL (v_banks)
    UNION ALL
    SELECT CASE WHEN f.KindIndex + 1 IN (1, 2) THEN 10 WHEN f.KindIndex + 1 = 3 THEN 11
                WHEN f.KindIndex + 1 IN (5, 8, 9) THEN 12 ELSE 13 END,
           NULL::integer, 'پرداخت حقوق و دستمزد'::varchar, (f.Year * 100 + f.Month)::integer, f.PayDate::varchar,
           ('پرداخت ' || count(*) || ' نفر')::varchar, CASE WHEN v_payroll THEN sum(f.Pay) END
      FROM Tbl_Fee_BankFiles f
     WHERE f.Company = p_company AND f.PayDate BETWEEN p_start AND p_end AND f.KindIndex + 1 IN (1, 2, 3, 5, 7, 8, 9, 10)
     GROUP BY 1, f.Year, f.Month, f.PayDate;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Cash_CategoryDocuments(integer, varchar, varchar) FROM PUBLIC;

-- The cash categories whose documents the program keeps (dbo.Fun_Cash_CategoryDocuments).
CREATE OR REPLACE FUNCTION dbo.Fun_Cash_KeptCategories() RETURNS integer[]
LANGUAGE sql IMMUTABLE AS $$ SELECT ARRAY[1, 2, 5, 6, 10, 11, 12, 13] $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Cash_KeptCategories() TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Cash_CategoryDocuments IS
    'The documents and amounts of the cash categories the program keeps. Read by dbo.SP_Cash_CashReportCalculation and dbo.SP_Cash_CashReporCircuit.';
COMMENT ON FUNCTION dbo.Fun_Cash_KeptCategories IS 'The cash categories the program keeps documents for.';
