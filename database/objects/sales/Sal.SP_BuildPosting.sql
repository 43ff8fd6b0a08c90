-- Builds the voucher lines of the session's run from confirmed, unposted sale invoices (p_issale) or
-- return invoices of the session's company, in one pass over their rows and factor rows, and groups them
-- (Sal.SP_GroupPosting, with the grouping options): in rial mode the rows without currency, in currency
-- mode (p_currency) the rows in a currency, their rial amounts beside the currency's. Gift rows and their
-- factors stay out (their value and its deduction cancel).
--
-- Lines per document (a return has every side the other way round):
--   1 the customer, debit: the rows' amounts with the additions, less the deductions; the receivable account
--     of the document's customer group (RefMoein2), the customer's detail account;
--   2 each row, credit: its amount (Qty x Rate rounded to rials) on the sales account of its item's sale
--     account group (rial 1, currency 4; returns 2 and 5), the group's account for the row's sale method
--     before that of the document's process before the group's own; its detail account as the company's
--     setting SalIndexFormal says (2 the item's sale goods group, 3 the customer group, 4 the customer);
--   3 each addition factor of a row, credit, and 4 each deduction, debit: its amount on the factor's
--     account, its detail account as the factor's IndexFormal says (5 as 4).
-- Cost centre (the sale centre's) and project (the row's, else the document's) go on a line whose account
-- asks for them. A missing account leaves the line in with its error. Needs the posting right 3138.
-- The run is the session's: its documents are held (Sal.Tbl_TempListRecNo, one session a document) after
-- the session's own earlier run and the runs of sessions gone are released (Sal.SP_ReleasePosting); a
-- document another live session holds, the same user's too, refuses the run naming the first such one.
-- Refusals: a document that is not the company's, not confirmed, already posted, of another kind or
-- without a row of the mode: "اسناد انتخابی وضعیت صدور سند را ندارند". Result: the grouped totals.
DROP FUNCTION IF EXISTS Sal.SP_BuildPosting(integer, integer[], boolean, boolean, integer, integer, integer,
                                            integer, integer);
CREATE FUNCTION Sal.SP_BuildPosting(p_company integer, p_documents integer[], p_issale boolean, p_currency boolean,
                                    p_indexobject integer DEFAULT 1, p_customer integer DEFAULT 1,
                                    p_add integer DEFAULT 1, p_sub integer DEFAULT 1, p_defaultdes integer DEFAULT 0)
RETURNS TABLE (SumDebtor numeric, SumCreditor numeric)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_session varchar := Main.Fun_SessionKey();
    v_actor record;
    v_wanted integer;
    v_found integer;
    v_formal integer;
    v_held text;
BEGIN
    SELECT * INTO v_actor FROM Clr.Fun_PostingActor(p_company);
    IF NOT Main.Fun_IsInstallationRole() AND NOT Main.Fun_HasRight(3138) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    PERFORM Sal.SP_ReleasePosting(v_actor.Company);

    SELECT count(DISTINCT x) INTO v_wanted FROM unnest(p_documents) x WHERE x IS NOT NULL;
    BEGIN
        INSERT INTO Sal.Tbl_TempListRecNo (Company, UserID, SessionKey, RecNo, Version, IsSale, IsCurrency)
        SELECT v_actor.Company, v_actor.UserID, v_session, h.RecNo, h.xmin, p_issale, p_currency
          FROM (SELECT DISTINCT x AS RecNo FROM unnest(p_documents) x WHERE x IS NOT NULL) s
          JOIN Sal.Tbl_HeadDocument h ON h.Company = v_actor.Company AND h.RecNo = s.RecNo
          JOIN Sal.Tbl_DefineForm f ON f.Company = h.Company AND f.RecNo = h.RefForm
         WHERE h.IndexStatus = 2 AND coalesce(h.AdvertNo, 0) = 0
           AND f.IndexSpecial = CASE WHEN p_issale THEN 2 ELSE 3 END
           AND EXISTS (SELECT 1 FROM Sal.Tbl_DetailDocument d
                        WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo AND d.IsGift = 0
                          AND (coalesce(d.RNValuta, 0) <> 0) = p_currency);
        GET DIAGNOSTICS v_found = ROW_COUNT;
    EXCEPTION WHEN unique_violation THEN
        SELECT coalesce(h.FinalNo, h.DocumentNo::text) INTO v_held
          FROM unnest(p_documents) WITH ORDINALITY AS s(Document, Ordinal)
          JOIN Sal.Tbl_HeadDocument h ON h.Company = v_actor.Company AND h.RecNo = s.Document
         WHERE EXISTS (SELECT 1 FROM Sal.Tbl_TempListRecNo l
                        WHERE l.Company = v_actor.Company AND l.RecNo = s.Document)
         ORDER BY s.Ordinal LIMIT 1;
        RAISE EXCEPTION '%', 'فاکتور فروش شماره ' || coalesce(v_held, '')
                             || ' در جای دیگر درحال صدور به حسابداری می باشد'
            USING ERRCODE = 'lock_not_available';
    END;
    IF v_wanted = 0 OR v_found <> v_wanted THEN
        RAISE EXCEPTION 'اسناد انتخابی وضعیت صدور سند را ندارند' USING ERRCODE = 'check_violation';
    END IF;
    v_formal := coalesce((SELECT m.SalIndexFormal FROM Main.Tbl_SystemManager m WHERE m.Company = v_actor.Company), 1);

    -- The rows of the run with their accounts, then the lines from them in one statement. The run's
    -- documents are analysed once listed, so that a month's run is planned for its size (unanalysed, a
    -- run of bench_salevoucher's 10,000 invoices walked its rows one key lookup at a time).
    DROP TABLE IF EXISTS pg_temp.Tmp_Sal_PostingDocuments;
    CREATE TEMP TABLE Tmp_Sal_PostingDocuments ON COMMIT DROP AS
    SELECT l.RecNo FROM Sal.Tbl_TempListRecNo l
     WHERE l.Company = v_actor.Company AND l.UserID = v_actor.UserID AND l.SessionKey = v_session;
    ANALYZE pg_temp.Tmp_Sal_PostingDocuments;
    DROP TABLE IF EXISTS pg_temp.Tmp_Sal_PostingRows;
    CREATE TEMP TABLE Tmp_Sal_PostingRows ON COMMIT DROP AS
    SELECT h.RecNo, h.FinalNo, d.DRecNo, d.KindOfService, d.RNObject,
           round(d.Qty * coalesce(d.Rate, 0), 0) AS Amount,
           CASE WHEN p_currency THEN round(d.Qty * coalesce(d.CurRate, 0), 4) ELSE 0 END AS VAmount,
           CASE WHEN p_currency THEN d.RNValuta END AS RNValuta,
           CASE WHEN p_currency THEN coalesce(d.CurEqualRate, 0) ELSE 0 END AS CurEqualRate,
           coalesce(d.DRefProject, h.RefProject) AS RNProject, sc.RefFormal AS RNCostcenter,
           god.RefGroup AS GoodsGroup, h.RefGroupCustomer AS CustomerGroup,
           CASE WHEN c.StateFormal = 2 THEN c.RefFormal END AS CustomerPersona,
           CASE WHEN c.StateFormal = 3 THEN c.RefFormal END AS CustomerCompany,
           coalesce(CASE WHEN p_issale AND NOT p_currency THEN sm.RefMoein1 WHEN p_issale THEN sm.RefMoein4
                         WHEN NOT p_currency THEN sm.RefMoein2 ELSE sm.RefMoein5 END,
                    CASE WHEN p_issale AND NOT p_currency THEN sp.RefMoein1 WHEN p_issale THEN sp.RefMoein4
                         WHEN NOT p_currency THEN sp.RefMoein2 ELSE sp.RefMoein5 END,
                    CASE WHEN p_issale AND NOT p_currency THEN ga.RefMoein1 WHEN p_issale THEN ga.RefMoein4
                         WHEN NOT p_currency THEN ga.RefMoein2 ELSE ga.RefMoein5 END) AS RowMoein,
           gc.RefMoein2 AS CustomerMoein, h.NoDetection, h.DateDetection
      FROM pg_temp.Tmp_Sal_PostingDocuments l
      JOIN Sal.Tbl_HeadDocument h ON h.Company = v_actor.Company AND h.RecNo = l.RecNo
      JOIN Sal.Tbl_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
      LEFT JOIN Sal.View_DefineCustomer c ON c.Company = h.Company AND c.RecNo = h.RefCustomer
      LEFT JOIN Sal.Tbl_GroupCustomer gc ON gc.Company = h.Company AND gc.RecNo = h.RefGroupCustomer
                                        AND gc.IndexKind = 1
      LEFT JOIN Sal.Tbl_DefineSaleCenter sc ON sc.Company = h.Company AND sc.RecNo = h.RefSaleCenter
      LEFT JOIN Sal.Tbl_GroupObjectDetail god ON god.Company = d.Company AND god.RefObject = d.RNObject
                                             AND d.KindOfService = 1
      LEFT JOIN Sal.Tbl_SelectObject so ON so.Company = d.Company AND so.RefObject = d.RNObject
                                       AND so.KindOfService = d.KindOfService
      LEFT JOIN Sal.Tbl_GroupAccount ga ON ga.Company = so.Company AND ga.RecNo = so.RefGroup
      LEFT JOIN Sal.Tbl_SelectSaleMethod sm ON sm.Company = so.Company AND sm.RefGroup = so.RefGroup
                                           AND sm.TypeIndex = 1
                                           AND sm.RefSaleMethod = coalesce(d.DRefSaleMethod, h.RefSaleMethod)
      LEFT JOIN Sal.Tbl_SelectSaleMethod sp ON sp.Company = so.Company AND sp.RefGroup = so.RefGroup
                                           AND sp.TypeIndex = 2 AND sp.RefProcess = h.RefProcess
     WHERE d.IsGift = 0 AND (coalesce(d.RNValuta, 0) <> 0) = p_currency;

    DROP TABLE IF EXISTS pg_temp.Tmp_Sal_PostingFactors;
    CREATE TEMP TABLE Tmp_Sal_PostingFactors ON COMMIT DROP AS
    SELECT r.RecNo, r.DRecNo, b.RefBelong, CASE WHEN b.IndexType = 2 THEN 4 ELSE 3 END AS IndexKind,
           coalesce(b.AmountBelong, 0) AS Amount,
           CASE WHEN p_currency THEN coalesce(b.CurAmountBelong, 0) ELSE 0 END AS VAmount,
           f.RefMoein, coalesce(f.IndexFormal, 1) AS IndexFormal,
           -- what the factor's line takes from its row (a row's key is one line of the run's rows)
           r.GoodsGroup, r.CustomerPersona, r.CustomerCompany, r.CustomerGroup, r.RNCostcenter, r.RNProject,
           r.RNValuta, r.CurEqualRate, r.FinalNo, r.DateDetection, r.NoDetection
      FROM pg_temp.Tmp_Sal_PostingRows r
      JOIN Sal.Tbl_DetailBelong b ON b.Company = v_actor.Company AND b.RefDRecNo = r.DRecNo
      LEFT JOIN Sal.Tbl_DefineBelong f ON f.Company = b.Company AND f.RecNo = b.RefBelong
     WHERE b.IndexType IN (1, 2, 3);

    INSERT INTO Sal.Tbl_TempAccountingBuilt
        (Company, UserID, SessionKey, RefRecNo, DRecNo, Sources, IndexKind, RefGroup, KindOfService, RefObject, RefBelong, RNMoein,
         RNPersona, RNCompany, RNSaleGroupObject, RNSaleGroupCustomer, RNCostcenter, RNProject, RNValuta,
         CurEqualRate, Debtor, Creditor, VDebtor, VCreditor, FinalNo, DesError, DateDetection, NoDetection)
    SELECT v_actor.Company, v_actor.UserID, v_session, x.RecNo, x.DRecNo, x.Sources, x.IndexKind, x.GoodsGroup, x.KindOfService,
           x.RNObject, x.RefBelong, x.Moein,
           CASE WHEN x.Detail = 4 THEN x.CustomerPersona END, CASE WHEN x.Detail = 4 THEN x.CustomerCompany END,
           CASE WHEN x.Detail = 2 THEN x.GoodsGroup END, CASE WHEN x.Detail = 3 THEN x.CustomerGroup END,
           CASE WHEN position('{4}' IN coalesce(m.Formal, '')) > 0 THEN x.RNCostcenter END,
           CASE WHEN position('{5}' IN coalesce(m.Formal, '')) > 0 THEN x.RNProject END,
           x.RNValuta, x.CurEqualRate,
           CASE WHEN x.Debit THEN x.Amount ELSE 0 END, CASE WHEN x.Debit THEN 0 ELSE x.Amount END,
           CASE WHEN x.Debit THEN x.VAmount ELSE 0 END, CASE WHEN x.Debit THEN 0 ELSE x.VAmount END,
           x.FinalNo,
           CASE WHEN x.Moein IS NULL THEN CASE x.IndexKind
                    WHEN 1 THEN 'معین مشتری در گروه مشتری تعریف نشده است؛ آن را در «فروش و حسابداري فروش» → '
                                '«حسابداري فروش» → «معين گروه مشتريان» تعیین کنید.'
                    WHEN 2 THEN 'معین فروش کالا یا خدمت در گروه حساب فروش تعریف نشده است؛ آن را در «فروش و '
                                'حسابداري فروش» → «حسابداري فروش» → «معرفي گروه حساب فروش» تعیین کنید.'
                    ELSE 'معین عامل تعریف نشده است؛ آن را در «فروش و حسابداري فروش» → «حسابداري فروش» → '
                         '«معين عوامل» تعیین کنید.' END END,
           x.DateDetection, x.NoDetection
      FROM (
        -- the customer, per document: its rows' amounts and their factors' (deductions less)
        SELECT u.RecNo, NULL::integer AS DRecNo, 1 AS Sources, 1 AS IndexKind, NULL::integer AS GoodsGroup,
               NULL::integer AS KindOfService, NULL::integer AS RNObject, NULL::integer AS RefBelong,
               min(u.CustomerMoein) AS Moein, 4 AS Detail, min(u.CustomerPersona) AS CustomerPersona,
               min(u.CustomerCompany) AS CustomerCompany, min(u.CustomerGroup) AS CustomerGroup,
               min(u.RNCostcenter) AS RNCostcenter, NULL::integer AS RNProject, min(u.RNValuta) AS RNValuta,
               max(u.CurEqualRate) AS CurEqualRate, sum(u.Amount) AS Amount, sum(u.VAmount) AS VAmount,
               p_issale AS Debit, min(u.FinalNo) AS FinalNo, min(u.DateDetection) AS DateDetection,
               min(u.NoDetection) AS NoDetection
          FROM (SELECT r.RecNo, r.CustomerMoein, r.CustomerPersona, r.CustomerCompany, r.CustomerGroup,
                       r.RNCostcenter, r.RNValuta, r.CurEqualRate, r.Amount, r.VAmount, r.FinalNo, r.DateDetection,
                       r.NoDetection
                  FROM pg_temp.Tmp_Sal_PostingRows r
                UNION ALL
                SELECT f.RecNo, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
                       CASE WHEN f.IndexKind = 4 THEN -f.Amount ELSE f.Amount END,
                       CASE WHEN f.IndexKind = 4 THEN -f.VAmount ELSE f.VAmount END, NULL, NULL, NULL
                  FROM pg_temp.Tmp_Sal_PostingFactors f) u
         GROUP BY u.RecNo
        UNION ALL
        -- each row
        SELECT r.RecNo, r.DRecNo, 1, 2, r.GoodsGroup, r.KindOfService, r.RNObject, NULL, r.RowMoein, v_formal,
               r.CustomerPersona, r.CustomerCompany, r.CustomerGroup, r.RNCostcenter, r.RNProject, r.RNValuta,
               r.CurEqualRate, r.Amount, r.VAmount, NOT p_issale, r.FinalNo, r.DateDetection, r.NoDetection
          FROM pg_temp.Tmp_Sal_PostingRows r
        UNION ALL
        -- each factor of a document, its rows together where they share accounts (the goods group only
        -- where it is the detail account)
        SELECT f.RecNo, min(f.DRecNo), count(*)::integer, f.IndexKind,
               CASE WHEN f.IndexFormal = 2 THEN f.GoodsGroup END, NULL::integer, NULL::integer, f.RefBelong,
               f.RefMoein, CASE WHEN f.IndexFormal = 5 THEN 4 ELSE f.IndexFormal END, min(f.CustomerPersona),
               min(f.CustomerCompany), min(f.CustomerGroup), f.RNCostcenter, f.RNProject, f.RNValuta,
               f.CurEqualRate, sum(f.Amount), sum(f.VAmount), (f.IndexKind = 4) = p_issale, min(f.FinalNo),
               min(f.DateDetection), min(f.NoDetection)
          FROM pg_temp.Tmp_Sal_PostingFactors f
         GROUP BY f.RecNo, f.IndexKind, CASE WHEN f.IndexFormal = 2 THEN f.GoodsGroup END, f.RefBelong,
                  f.RefMoein, f.IndexFormal, f.RNCostcenter, f.RNProject, f.RNValuta, f.CurEqualRate
      ) x
      LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = v_actor.Company AND m.RecNo = x.Moein;

    RETURN QUERY SELECT g.SumDebtor, g.SumCreditor
      FROM Sal.SP_GroupPosting(v_actor.Company, p_indexobject, p_customer, p_add, p_sub, p_defaultdes) g;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_BuildPosting(integer, integer[], boolean, boolean, integer, integer, integer, integer,
                                           integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_BuildPosting(integer, integer[], boolean, boolean, integer, integer, integer,
                                              integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_BuildPosting IS
    'Builds and groups the voucher lines of the session''s sale or return documents; the contract is in the file''s head. Called by the voucher issue window.';
