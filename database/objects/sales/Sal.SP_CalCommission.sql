-- Computes and stores one commission calculation of a period of the session's company, all or nothing: a
-- new one (p_recno 0) under right 3159, a run of an existing one under right 3160. p_sellers are the agents
-- of the calculation; each run measures every one of them afresh and replaces what the calculation held, so
-- a second run gives the same figures and never adds to the first. p_index_period is the sub-period number
-- (0 for a daily period), p_fiscal_year the fiscal year's start date. Returns the calculation's key.
--
-- The rows counted: rows of sale documents of the company dated in the range, of the agent (the header's,
-- else the row's), with a counted status (0 always, 1, 2, 4, 3 by the period's flags), of a sale-invoice
-- form, or of a sales-return form when the period counts returns (a return counts negative). A condition
-- applies to an agent (and day, for daily periods) when the net of the basis over its rows (sales less
-- returns, in primary-unit quantity or in quantity times price) lies in its range. The hit's sales and
-- returns add, under the amount basis, the rows' amounts of the period's factors. Its commission: the rate
-- in per cent of the net amount rounded to whole rials (a percentage basis needs the amount measure), the
-- rate times the net primary quantity, or the rate itself (goods, fixed amount).
-- Only rows the calculating user may view are summed, as the rows' view gives them: none of a process hidden
-- from the user (Sal.Fun_HiddenProcesses); an amount basis, which sums prices, is refused without the
-- amounts right (3341).
CREATE OR REPLACE FUNCTION Sal.SP_CalCommission(p_company integer, p_recno integer, p_fiscal_year text,
                                                p_commission integer, p_index_period integer, p_start text,
                                                p_end text, p_des text, p_sellers integer[])
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_recno integer := coalesce(p_recno, 0);
    v_period record;
    v_year record;
    v_other record;
    v_sellers integer[];
    v_statuses integer[];
    v_factors integer[];
    v_key integer;
    v_count integer;
    v_hidden integer[] := Sal.Fun_HiddenProcesses();
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, CASE WHEN v_recno = 0 THEN 3159 ELSE 3160 END);
    -- One calculation of a period at a time: the checks against its other calculations hold until commit.
    SELECT * INTO v_period FROM Sal.Tbl_DefineCommission
     WHERE Company = p_company AND RecNo = p_commission FOR NO KEY UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'دوره پورسانت یافت نشد.' USING ERRCODE = 'no_data_found';
    ELSIF coalesce(v_period.IsActive, 0) <> 1 THEN
        RAISE EXCEPTION 'دوره انتخابی غیر فعال می باشد.' USING ERRCODE = 'check_violation';
    ELSIF v_period.IndexCalculation = 1 AND v_period.IndexOperation IS DISTINCT FROM 2 THEN
        RAISE EXCEPTION 'مبنای محاسبه درصدی از فروش فقط با مبنای عملکرد مبلغی محاسبه می شود.'
            USING ERRCODE = 'check_violation';
    ELSIF v_period.IndexCalculation IS NULL OR v_period.IndexCalculation NOT BETWEEN 1 AND 4
          OR v_period.IndexOperation IS NULL OR v_period.IndexOperation NOT BETWEEN 1 AND 2 THEN
        RAISE EXCEPTION 'مبنای محاسبه دوره پورسانت مشخص نشده است.' USING ERRCODE = 'check_violation';
    ELSIF v_period.IndexOperation = 2 AND NOT Sal.Fun_ShowsSaleAmounts() THEN
        RAISE EXCEPTION 'شما مجوز مشاهده مبالغ اسناد فروش را ندارید؛ پورسانت بر مبنای مبلغ محاسبه نمی شود.'
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    SELECT StartFiscalYear, EndFiscalYear INTO v_year FROM dbo.Tbl_Main_DefineFiscalYear
     WHERE Company = p_company AND StartFiscalYear = p_fiscal_year;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'سال مالی یافت نشد.' USING ERRCODE = 'no_data_found';
    END IF;

    SELECT coalesce(array_agg(DISTINCT s), '{}') INTO v_sellers FROM unnest(p_sellers) s WHERE s IS NOT NULL;
    IF cardinality(v_sellers) = 0 THEN
        RAISE EXCEPTION 'برای محاسبه پورسانت واسط انتخاب نشده است.' USING ERRCODE = 'check_violation';
    ELSIF EXISTS (SELECT 1 FROM unnest(v_sellers) s
                   WHERE NOT EXISTS (SELECT 1 FROM Sal.Tbl_SellerCommission w
                                      WHERE w.Company = p_company AND w.RefRecNo = p_commission AND w.RefSeller = s)) THEN
        RAISE EXCEPTION 'واسط انتخابی در دوره پورسانت تعریف نشده است.' USING ERRCODE = 'check_violation';
    ELSIF NOT dbo.Fun_Main_ValidSolarDate(p_start) THEN
        RAISE EXCEPTION 'لطفا تاریخ شروع را وارد کنيد.' USING ERRCODE = 'check_violation';
    ELSIF NOT dbo.Fun_Main_ValidSolarDate(p_end) THEN
        RAISE EXCEPTION 'لطفا تاریخ پایان را وارد کنيد.' USING ERRCODE = 'check_violation';
    ELSIF p_start COLLATE "C" > p_end COLLATE "C" THEN
        RAISE EXCEPTION 'تاریخ شروع نمی تواند بزرگتر از تاریخ پایان باشد.' USING ERRCODE = 'check_violation';
    ELSIF p_start COLLATE "C" < v_year.StartFiscalYear COLLATE "C" OR p_end COLLATE "C" > v_year.EndFiscalYear COLLATE "C" THEN
        RAISE EXCEPTION 'تاریخ ورودی باید در محدوده سال مالی باشد.' USING ERRCODE = 'check_violation';
    ELSIF p_start COLLATE "C" < v_period.StartDate COLLATE "C" OR p_end COLLATE "C" > v_period.EndDate COLLATE "C" THEN
        RAISE EXCEPTION 'تاریخ ورودی باید در محدوده دوره پورسانت باشد.' USING ERRCODE = 'check_violation';
    END IF;

    IF v_recno <> 0 THEN
        SELECT * INTO v_other FROM Sal.Tbl_HeadCommission
         WHERE Company = p_company AND RecNo = v_recno AND RefCommission = p_commission FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'محاسبه پورسانت یافت نشد.' USING ERRCODE = 'no_data_found';
        END IF;
    END IF;
    IF v_period.IndexPeriod = 1 THEN
        -- Daily: no two calculations of the period in a fiscal year share a day.
        SELECT StartDate, EndDate INTO v_other FROM Sal.Tbl_HeadCommission
         WHERE Company = p_company AND RefCommission = p_commission AND FiscalYear = p_fiscal_year
           AND RecNo <> v_recno AND StartDate COLLATE "C" <= p_end COLLATE "C" AND EndDate COLLATE "C" >= p_start COLLATE "C"
         ORDER BY StartDate LIMIT 1;
        IF FOUND THEN
            RAISE EXCEPTION 'تاریخ ورودی در بازه "%" تا "%" قرار دارد.', v_other.StartDate, v_other.EndDate
                USING ERRCODE = 'check_violation';
        END IF;
    ELSIF coalesce(p_index_period, 0) < 1 THEN
        RAISE EXCEPTION 'دوره زمانی محاسبه را انتخاب کنید.' USING ERRCODE = 'check_violation';
    ELSIF EXISTS (SELECT 1 FROM Sal.Tbl_HeadCommission
                   WHERE Company = p_company AND RefCommission = p_commission AND FiscalYear = p_fiscal_year
                     AND IndexPeriod = p_index_period AND RecNo <> v_recno) THEN
        RAISE EXCEPTION 'پورسانت این دوره زمانی قبلا محاسبه شده است.' USING ERRCODE = 'unique_violation';
    END IF;

    IF v_recno = 0 THEN
        v_recno := Main.Fun_TakeKeys(p_company, 'Sal', 'Tbl_HeadCommission', 1);
        INSERT INTO Sal.Tbl_HeadCommission (Company, RecNo, FiscalYear, RefCommission, IndexPeriod, StartDate, EndDate, Des)
        VALUES (p_company, v_recno, p_fiscal_year, p_commission,
                CASE WHEN v_period.IndexPeriod = 1 THEN 0 ELSE p_index_period END, p_start, p_end, left(p_des, 50));
    ELSE
        UPDATE Sal.Tbl_HeadCommission SET StartDate = p_start, EndDate = p_end, Des = left(p_des, 50),
               IndexPeriod = CASE WHEN v_period.IndexPeriod = 1 THEN 0 ELSE p_index_period END
         WHERE Company = p_company AND RecNo = v_recno;
        -- Replaced, never added to: the agents go with their hits.
        DELETE FROM Sal.Tbl_DetailCommission WHERE Company = p_company AND RefRecNo = v_recno;
    END IF;

    v_statuses := ARRAY[0]
        || CASE WHEN v_period.IsInterim = 1 THEN ARRAY[1] ELSE '{}'::integer[] END
        || CASE WHEN v_period.IsSeconder = 1 THEN ARRAY[2] ELSE '{}'::integer[] END
        || CASE WHEN v_period.IsTerminate = 1 THEN ARRAY[4] ELSE '{}'::integer[] END
        || CASE WHEN v_period.IsDisproof = 1 THEN ARRAY[3] ELSE '{}'::integer[] END;
    SELECT coalesce(array_agg(RefBelong), '{}') INTO v_factors FROM Sal.Tbl_BelongCommission
     WHERE Company = p_company AND RefRecNo = p_commission AND v_period.IndexOperation = 2;

    v_key := Main.Fun_TakeKeys(p_company, 'Sal', 'Tbl_DetailCommission', cardinality(v_sellers));
    INSERT INTO Sal.Tbl_DetailCommission (Company, DRecNo, RefRecNo, RefSeller, NetAmount, Amount)
    SELECT p_company, v_key + (s.n - 1)::integer, v_recno, s.Seller, 0, 0
      FROM unnest(v_sellers) WITH ORDINALITY s(Seller, n);

    CREATE TEMP TABLE Tmp_Sal_CommissionHits ON COMMIT DROP AS
    WITH Forms AS (
        SELECT f.RecNo, CASE WHEN f.IndexSpecial = 2 THEN 1 ELSE -1 END AS Sign
          FROM Sal.Tbl_DefineForm f
         WHERE f.Company = p_company AND (f.IndexSpecial = 2 OR (f.IndexSpecial = 3 AND v_period.IsReSale = 1))),
    Factors AS (
        SELECT b.RefDRecNo, sum(CASE WHEN b.IndexType = 1 THEN b.AmountBelong ELSE -b.AmountBelong END) AS Amount
          FROM Sal.Tbl_DetailBelong b
         WHERE b.Company = p_company AND b.RefBelong = ANY (v_factors)
         GROUP BY b.RefDRecNo),
    DocRows AS (
        SELECT d.DRecNo, coalesce(nullif(h.RefSeller, 0), d.DRefSeller) AS Seller, h.DocumentDate, f.Sign,
               CASE WHEN v_period.IndexOperation = 1 THEN coalesce(d.PriQty, 0)
                    ELSE coalesce(d.Qty, 0) * coalesce(d.Rate, 0) END AS Basis,
               coalesce(x.Amount, 0) AS Factor, coalesce(d.PriQty, 0) AS PriQty, coalesce(d.KindOfService, 1) AS Kind,
               h.RefSaleCenter, d.DRefDeliverySite, h.RefProcess, d.DRefSaleMethod, h.RefCustomer, h.RefAddress,
               d.RNObject, d.RNScruple
          FROM Sal.Tbl_HeadDocument h
          JOIN Forms f ON f.RecNo = h.RefForm
          JOIN Sal.Tbl_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
          LEFT JOIN Factors x ON x.RefDRecNo = d.DRecNo
         WHERE h.Company = p_company AND coalesce(h.RefProcess <> ALL (v_hidden), true)
           AND h.DocumentDate COLLATE "C" >= p_start COLLATE "C" AND h.DocumentDate COLLATE "C" <= p_end COLLATE "C"
           AND coalesce(d.DIndexStatus, 0) = ANY (v_statuses)
           AND coalesce(nullif(h.RefSeller, 0), d.DRefSeller) = ANY (v_sellers))
    SELECT r.Seller, c.DRecNo AS RefCondition,
           CASE WHEN v_period.IndexPeriod = 1 THEN r.DocumentDate END AS Date,
           coalesce(sum(r.Basis + r.Factor) FILTER (WHERE r.Sign = 1), 0) AS SaleAmount,
           coalesce(sum(r.Basis + r.Factor) FILTER (WHERE r.Sign = -1), 0) AS ReSaleAmount,
           sum(r.Sign * r.PriQty) AS Qty,
           max(c.Amount) AS Rate, max(c.RefObjectA) AS RefObject, max(c.RefScrupleA) AS RefScruple,
           array_agg(r.DRecNo ORDER BY r.DRecNo) AS ListDRecNo
      FROM DocRows r
      JOIN Sal.Tbl_ConditionCommission c ON c.Company = p_company AND c.RefRecNo = p_commission
       AND (nullif(c.RefSaleCenter, 0) IS NULL OR c.RefSaleCenter = r.RefSaleCenter)
       AND (nullif(c.RefDeliverySite, 0) IS NULL OR c.RefDeliverySite = r.DRefDeliverySite)
       AND (nullif(c.RefProcess, 0) IS NULL OR c.RefProcess = r.RefProcess)
       AND (nullif(c.RefSaleMethod, 0) IS NULL OR c.RefSaleMethod = r.DRefSaleMethod)
       AND (nullif(c.RefCustomer, 0) IS NULL OR c.RefCustomer = r.RefCustomer)
       AND (nullif(c.RefObject, 0) IS NULL OR (r.Kind = 1 AND c.RefObject = r.RNObject))
       AND (nullif(c.RefScruple, 0) IS NULL OR c.RefScruple = r.RNScruple)
       AND (nullif(c.RefCity, 0) IS NULL
            OR EXISTS (SELECT 1 FROM Sal.Tbl_InfoCustomer i
                        WHERE i.Company = p_company AND i.RecNo = r.RefAddress AND i.RefCity = c.RefCity))
       AND (nullif(c.RefGroupCustomer, 0) IS NULL
            OR EXISTS (SELECT 1 FROM Sal.Tbl_GroupCustomerDetail g
                        WHERE g.Company = p_company AND g.RefCustomer = r.RefCustomer AND g.RefGroup = c.RefGroupCustomer))
       AND (nullif(c.RefGroupObject, 0) IS NULL
            OR (r.Kind = 1 AND EXISTS (SELECT 1 FROM Sal.Tbl_GroupObjectDetail g
                                        WHERE g.Company = p_company AND g.RefObject = r.RNObject
                                          AND g.RefGroup = c.RefGroupObject)))
     GROUP BY r.Seller, c.DRecNo, CASE WHEN v_period.IndexPeriod = 1 THEN r.DocumentDate END
    -- The range is met by the net of the basis: returns reduce it, factors stay out of it.
    HAVING sum(r.Sign * r.Basis) BETWEEN max(c.Low) AND max(c.High);

    SELECT count(*) INTO v_count FROM Tmp_Sal_CommissionHits;
    IF v_count > 0 THEN
        v_key := Main.Fun_TakeKeys(p_company, 'Sal', 'Tbl_SubCommission', v_count);
        INSERT INTO Sal.Tbl_SubCommission (Company, RecNo, RefDRecNo, RefCondition, SaleAmount, ReSaleAmount, NetAmount,
                                           Qty, RefObject, RefScruple, Amount, ListDRecNo, Date)
        SELECT p_company, v_key + (row_number() OVER (ORDER BY a.DRecNo, t.Date, t.RefCondition))::integer - 1,
               a.DRecNo, t.RefCondition, t.SaleAmount, t.ReSaleAmount, t.SaleAmount - t.ReSaleAmount, t.Qty,
               CASE WHEN v_period.IndexCalculation = 3 THEN t.RefObject END,
               CASE WHEN v_period.IndexCalculation = 3 THEN t.RefScruple END,
               CASE v_period.IndexCalculation
                   WHEN 1 THEN round(t.Rate * (t.SaleAmount - t.ReSaleAmount) / 100, 0)
                   WHEN 2 THEN t.Rate * t.Qty
                   ELSE t.Rate END,
               t.ListDRecNo, t.Date
          FROM Tmp_Sal_CommissionHits t
          JOIN Sal.Tbl_DetailCommission a ON a.Company = p_company AND a.RefRecNo = v_recno AND a.RefSeller = t.Seller;
        UPDATE Sal.Tbl_DetailCommission a SET NetAmount = s.NetAmount, Amount = s.Amount
          FROM (SELECT RefDRecNo, sum(round(NetAmount, 0)) AS NetAmount, sum(Amount) AS Amount
                  FROM Sal.Tbl_SubCommission
                 WHERE Company = p_company
                   AND RefDRecNo IN (SELECT DRecNo FROM Sal.Tbl_DetailCommission WHERE Company = p_company AND RefRecNo = v_recno)
                 GROUP BY RefDRecNo) s
         WHERE a.Company = p_company AND a.DRecNo = s.RefDRecNo;
    END IF;
    DROP TABLE Tmp_Sal_CommissionHits;
    RETURN v_recno;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_CalCommission(integer, integer, text, integer, integer, text, text, text, integer[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_CalCommission(integer, integer, text, integer, integer, text, text, text, integer[]) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_CalCommission IS
    'Computes and stores a commission calculation of a period for the given agents, replacing what it held; returns its key. Called by the commission calculation window.';
