-- The sale factors of one sale document, computed from its rows as they stand: the sale window calls it on
-- the rows it holds before a save, the save calls it again inside its transaction on the rows it stores, so a
-- typed discount or parameter is weighed again by the server. Read as the user: the factors, conditions and
-- tiers of the session's company only (an installation role's session names the company in p_company, a
-- user's session never does). Exact in numeric; no rate lives here, every value comes from the tiers of the
-- condition valid on the document's date.
--
-- p_document: {"Date": "1403/01/15", "Customer": k, "SaleCenter": k, "SaleMethod": k, "DeliverySite": k,
--   "Process": k, "CustomerGroup": k} (the process and the customer's group only choose a gift's declared
--   price).
-- p_rows: the sold rows, [{"Key": k (the caller's key of the row, unique: the buffer's AutoNumber in the
--   window, the row's DRecNo in the save), "Row": n (row order), "Kind": 1 goods | 2 service | 3 fixed asset,
--   "Object": k, "Scruple": unit typed, "PriScruple", "ForScruple": the item's units, "Qty", "PriQty",
--   "ForQty", "Rate", "Amount" (default round(Qty x Rate)), "CurEqualRate", and the row's own "SaleCenter",
--   "SaleMethod", "DeliverySite" (default the document's), "DRecNo" (a stored row's key)}]. Rows with
--   "IsGift": 1 are passed over: gifts are what this function gives.
-- p_choices: what the user chose in the factor windows, [{"Belong": k} adds an optional factor, valued by
--   its conditions; with "Parameter": p and no "Key" one parameter for all the factor's rows (a percentage
--   or unit price for each, an amount as the document's total spread by the factor's distribution); with
--   "Key" and "Parameter" that row's parameter set by hand; for a quantity factor "Key", "Gift" (the free
--   item its tier names) with "Cellar", "Object", "Scruple", "Qty" (0 drops the gift) and "Rate" changes
--   one gift]. Only the session company's active factors can be named; a gift's item only one a gift may give
--   (Sal.Fun_GiftItems, in the warehouse chosen), its warehouse only an active one the user may see.
--
-- Result lines: LineKind 1, an amount factor of row RowKey (one Sal.Tbl_DetailBelong row); LineKind 2, a
-- gift of sold row RowKey (one gift row of the document, its Sal.Tbl_DetailQtyBelong row, and a deduction
-- of AmountBelong on the gift row in Sal.Tbl_DetailBelong: Sal.Fun_SaleFactorGifts gives the gift rows);
-- LineKind 0, a factor's total over the document (RowKey null). IsLock 1 on the lines of a locked factor
-- (and its total).
--
-- A factor with a locked row (Sal.Tbl_DetailBelong.IsLock) on the stored rows named by "DRecNo" is not valued
-- again: its stored rows on them come back as they are stored, it is given to no other row, and a choice
-- that would change it is refused. A percentage of higher priority sees their stored amounts. The stored
-- amounts are read through Sal.View_DetailBelong: a user who may not see amounts gets none of them back.
--
-- How values are found. A factor applies when active and mandatory, or chosen (a default factor counts as
-- optional); its condition holds on the date (ends inclusive); its group's district fits the row's kind
-- (4: goods and services); its relation holds (2 and 4 the row's item and kind, 3 and 4 the customer, 5 to 7
-- the row's site, centre or method). A tier of base 1 measures the row's quantity in the condition item's
-- unit (the main unit where none), base 2 the row's amount; on the document total the sums over the factor's
-- district rows. An amount of a base-1 tier is given once per EachBelong units, a gift likewise (a
-- document-total quantity factor gives one gift, on its first row); a percentage is of the row's base: its
-- amount plus the signed factors of lower calculation priority on it, which also is every line's SumAmount.
-- Where more than one tier of a factor holds for a row, an amount tier wins over a quantity tier, a tier
-- in the secondary unit over one in the main unit, a later tier over an earlier one.
-- A document amount is spread over the factor's district rows by quantity (main unit), amount or equally,
-- each share rounded to the rial and the difference to the total put on the row with the largest share (the
-- last of them in row order), so the shares sum to the total exactly: 100 over three rows gives 33, 33, 34.
-- Rows whose quantities or amounts sum to zero cannot take a spread amount: refused, never divided by one.
-- A gift's unit price is the one the user typed, else a sold row's price of the same item and unit, else
-- the item's declared price in that unit (Sal.Fun_SalePrices); where none exists RateGift is null and the
-- gift's amount 0, so the window asks for a price and the save refuses the gift (Sal.Fun_SaleFactorGifts);
-- never a made-up price.
DROP FUNCTION IF EXISTS Sal.SP_BelongTODetailDocument(integer, jsonb, jsonb, jsonb);
CREATE OR REPLACE FUNCTION Sal.SP_BelongTODetailDocument(p_company integer, p_document jsonb, p_rows jsonb,
                                                         p_choices jsonb DEFAULT '[]')
RETURNS TABLE (LineKind integer, RowKey integer, RefBelong integer, BelongCode varchar, BelongName varchar,
               IndexType integer, IndexDocumentUse integer, IndexAmountType integer, IndexValue integer,
               CalOrdering integer, SumAmount numeric, Amount numeric, AmountBelong numeric,
               CurAmountBelong numeric, IsChange smallint, Gift integer, RefCellar integer, RefObject integer,
               KindOfService integer, RefScruple integer, PriScruple integer, ForScruple integer, Qty numeric,
               PriQty numeric, ForQty numeric, RateGift numeric, IsLock smallint)
LANGUAGE plpgsql SET search_path = Sal, dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_company integer := CASE WHEN Main.Fun_IsInstallationRole() THEN p_company ELSE Main.Fun_SessionCompany() END;
    v_date text := p_document->>'Date';
    v_customer integer := (p_document->>'Customer')::integer;
    v_centre integer := (p_document->>'SaleCenter')::integer;
    v_method integer := (p_document->>'SaleMethod')::integer;
    v_site integer := (p_document->>'DeliverySite')::integer;
    v_process integer := (p_document->>'Process')::integer;
    v_group integer := (p_document->>'CustomerGroup')::integer;
    v_choices jsonb := coalesce(p_choices, '[]');
    v_choice record;
    v_locked text;
BEGIN
    IF v_company IS NULL THEN
        RAISE EXCEPTION 'کاربر نامعتبر است' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF v_date IS NULL OR v_date !~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$' THEN
        RAISE EXCEPTION 'تاریخ سند نامعتبر است.' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF jsonb_typeof(p_rows) IS DISTINCT FROM 'array' OR jsonb_typeof(v_choices) IS DISTINCT FROM 'array'
       OR EXISTS (SELECT 1 FROM jsonb_array_elements(p_rows) e WHERE (e->>'Key') IS NULL)
       OR (SELECT count(*) <> count(DISTINCT e->>'Key') FROM jsonb_array_elements(p_rows) e) THEN
        RAISE EXCEPTION 'ردیف‌های سند نامعتبر است.' USING ERRCODE = 'invalid_parameter_value';
    END IF;

    -- The user's choices name the company's own active factors and the document's own rows.
    FOR v_choice IN
        SELECT (e->>'Belong')::integer AS belong, (e->>'Key')::integer AS k, (e->>'Parameter')::numeric AS param,
               (e->>'Qty')::numeric AS qty, (e->>'Rate')::numeric AS rate, (e->>'Object')::integer AS obj,
               (e->>'Cellar')::integer AS cellar,
               e ?| ARRAY['Object', 'Scruple', 'Qty'] AS gift_changed, b.RecNo AS found, b.IsActive AS active,
               b.IndexAmountType AS amounttype, b.BelongName AS name, g.IndexEffectType AS effect,
               (SELECT coalesce((x->>'Amount')::numeric,
                                round(coalesce((x->>'Qty')::numeric, 0) * coalesce((x->>'Rate')::numeric, 0), 0))
                  FROM jsonb_array_elements(p_rows) x
                 WHERE (x->>'Key')::integer = (e->>'Key')::integer AND coalesce((x->>'IsGift')::integer, 0) <> 1)
                   AS row_amount
          FROM jsonb_array_elements(v_choices) e
          LEFT JOIN Sal.Tbl_DefineBelong b ON b.Company = v_company AND b.RecNo = (e->>'Belong')::integer
          LEFT JOIN Sal.Tbl_DefineGroupBelong g ON g.Company = b.Company AND g.RecNo = b.RefGroup
    LOOP
        IF v_choice.found IS NULL THEN
            RAISE EXCEPTION 'عامل انتخابی در این شرکت تعریف نشده است.' USING ERRCODE = 'foreign_key_violation',
                DETAIL = format('factor %s', v_choice.belong);
        ELSIF v_choice.active <> 1 THEN
            RAISE EXCEPTION 'عامل «%» فعال نیست.', v_choice.name USING ERRCODE = 'check_violation';
        ELSIF v_choice.k IS NOT NULL AND v_choice.row_amount IS NULL THEN
            RAISE EXCEPTION 'ردیف انتخابی برای عامل «%» در سند نیست.', v_choice.name
                USING ERRCODE = 'invalid_parameter_value';
        ELSIF v_choice.amounttype = 1 AND (v_choice.param IS NOT NULL OR v_choice.gift_changed) THEN
            RAISE EXCEPTION '%', 'عامل انتخابی قطعی می باشد.' USING ERRCODE = 'check_violation';
        ELSIF v_choice.effect = 2 AND v_choice.k IS NOT NULL AND v_choice.param IS NOT NULL
              AND v_choice.row_amount = 0 THEN
            RAISE EXCEPTION '%', 'برای کالاهای بدون مبلغ نمی توان عامل تعریف کرد' USING ERRCODE = 'check_violation';
        ELSIF v_choice.cellar IS NOT NULL
              AND NOT EXISTS (SELECT 1 FROM dbo.Tbl_Clr_DefineCellar c
                               WHERE c.Company = v_company AND c.RecNo = v_choice.cellar AND c.Active = 1
                                 AND (Main.Fun_IsInstallationRole()
                                      OR EXISTS (SELECT 1 FROM dbo.Tbl_Clr_PermissionCellar p
                                                  WHERE p.Company = c.Company AND p.RNCellar = c.RecNo
                                                    AND p.UserID = Main.Fun_SessionUserID(v_company)
                                                    AND p.Active = 1 AND p.ViewDocument = 1))) THEN
            RAISE EXCEPTION 'انبار انتخابی برای اشانتیون «%» مجاز نیست.', v_choice.name USING ERRCODE = 'check_violation';
        ELSIF v_choice.obj IS NOT NULL
              AND NOT EXISTS (SELECT 1 FROM Sal.Fun_GiftItems(1, v_choice.cellar, v_company) gi
                               WHERE gi.RecNo = v_choice.obj)
              AND NOT EXISTS (SELECT 1 FROM Sal.Fun_GiftItems(2, NULL, v_company) gi WHERE gi.RecNo = v_choice.obj) THEN
            RAISE EXCEPTION 'کالای انتخابی برای اشانتیون «%» مجاز نیست.', v_choice.name USING ERRCODE = 'check_violation';
        ELSIF v_choice.param < 0 OR v_choice.qty < 0 OR v_choice.rate < 0 THEN
            RAISE EXCEPTION 'مقدار منفی برای عامل «%» پذیرفته نیست.', v_choice.name USING ERRCODE = 'check_violation';
        END IF;
    END LOOP;

    -- A locked factor's parameter and gifts stay as they are.
    SELECT b.BelongName INTO v_locked
      FROM jsonb_array_elements(v_choices) e
      JOIN Sal.Tbl_DetailBelong d ON d.Company = v_company AND d.RefBelong = (e->>'Belong')::integer AND d.IsLock = 1
      JOIN Sal.Tbl_DefineBelong b ON b.Company = d.Company AND b.RecNo = d.RefBelong
     WHERE e ?| ARRAY['Parameter', 'Object', 'Scruple', 'Qty', 'Rate', 'Cellar']
       AND d.RefDRecNo IN (SELECT (x->>'DRecNo')::integer FROM jsonb_array_elements(p_rows) x
                            WHERE (x->>'DRecNo')::integer > 0)
     LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION '%', 'عامل انتخابی قابل تغییر نمی باشد.' USING ERRCODE = 'check_violation',
            DETAIL = format('factor %s is locked on the document', v_locked);
    END IF;

    RETURN QUERY
    WITH RECURSIVE
    -- The sold rows.
    r AS MATERIALIZED (
        SELECT x."Key" AS k, coalesce(x."Row", x.o::integer) AS ord, coalesce(x."Kind", 1) AS kind,
               x."Object" AS obj, x."Scruple" AS unit, x."PriScruple" AS pri, x."ForScruple" AS sec,
               coalesce(x."Qty", 0) AS q_typed, coalesce(x."PriQty", x."Qty", 0) AS q_pri,
               coalesce(x."ForQty", 0) AS q_for, coalesce(x."Rate", 0) AS rate,
               coalesce(x."Amount", round(coalesce(x."Qty", 0) * coalesce(x."Rate", 0), 0)) AS amt,
               coalesce(x."CurEqualRate", 0) AS cur, coalesce(x."SaleCenter", v_centre) AS centre,
               coalesce(x."SaleMethod", v_method) AS method, coalesce(x."DeliverySite", v_site) AS site,
               x."DRecNo" AS drecno
          FROM ROWS FROM (jsonb_to_recordset(p_rows) AS ("Key" integer, "Row" integer, "Kind" integer,
               "Object" integer, "Scruple" integer, "PriScruple" integer, "ForScruple" integer, "Qty" numeric,
               "PriQty" numeric, "ForQty" numeric, "Rate" numeric, "Amount" numeric, "CurEqualRate" numeric,
               "SaleCenter" integer, "SaleMethod" integer, "DeliverySite" integer, "IsGift" integer,
               "DRecNo" integer))
               WITH ORDINALITY AS x("Key", "Row", "Kind", "Object", "Scruple", "PriScruple", "ForScruple", "Qty",
               "PriQty", "ForQty", "Rate", "Amount", "CurEqualRate", "SaleCenter", "SaleMethod", "DeliverySite",
               "IsGift", "DRecNo", o)
         WHERE coalesce(x."IsGift", 0) <> 1),
    -- A factor locked on any stored row keeps its stored rows as they are, and is valued on no other. The
    -- view is read only for a document with stored rows: it asks the reader's rights once a statement, a
    -- third of a new document's evaluation.
    sb AS MATERIALIZED (
        SELECT r.k, b.RefBelong AS belong, b.Amount AS param, b.AmountBelong AS v, b.IsChange AS changed,
               b.IsLock AS lock
          FROM r JOIN Sal.View_DetailBelong b ON b.Company = v_company AND b.RefDRecNo = r.drecno
         WHERE r.drecno > 0 AND EXISTS (SELECT 1 FROM r s WHERE s.drecno > 0)),
    lk AS MATERIALIZED (
        SELECT sb.k, sb.belong, sb.param, sb.v, sb.changed
          FROM sb WHERE sb.belong IN (SELECT sb.belong FROM sb WHERE sb.lock = 1)),
    ch AS MATERIALIZED (
        SELECT (e->>'Belong')::integer AS belong, (e->>'Key')::integer AS k, (e->>'Parameter')::numeric AS param,
               (e->>'Gift')::integer AS gift, (e->>'Object')::integer AS obj, (e->>'Cellar')::integer AS cellar,
               (e->>'Scruple')::integer AS unit, (e->>'Qty')::numeric AS gqty, (e->>'Rate')::numeric AS grate
          FROM jsonb_array_elements(v_choices) e),
    -- The factors that apply: active, and mandatory or chosen.
    f AS MATERIALIZED (
        SELECT b.RecNo AS belong, b.BelongCode AS code, b.BelongName AS name, b.CalOrdering AS cal,
               b.IndexBelongType AS btype, b.IndexCalType AS caltype, b.IndexDocumentUse AS use,
               b.IndexCost AS cost, b.IndexAmountType AS amounttype, b.IndexRelation AS relation,
               b.IndexValue AS valuekind, g.IndexEffectType AS effect,
               CASE b.IndexBelongType WHEN 1 THEN 1 WHEN 2 THEN -1 ELSE 0 END AS sgn, g.IndexDistrictSale AS district,
               b.RecNo IN (SELECT lk.belong FROM lk) AS locked
          FROM Sal.Tbl_DefineBelong b
          JOIN Sal.Tbl_DefineGroupBelong g ON g.Company = b.Company AND g.RecNo = b.RefGroup
         WHERE b.Company = v_company
           AND ((b.IsActive = 1 AND (b.IndexDocumentUse = 1 OR b.RecNo IN (SELECT ch.belong FROM ch)))
                OR b.RecNo IN (SELECT lk.belong FROM lk))),
    -- The rows of each factor's district, for the factors valued on the document total or chosen with one
    -- parameter for all rows.
    fr AS MATERIALIZED (
        SELECT f.belong, f.name, f.btype, f.caltype, f.cost, f.relation, f.valuekind, f.cal, f.sgn, r.k, r.ord,
               r.obj, r.kind, r.q_pri, r.amt, r.cur
          FROM f JOIN r ON r.kind = f.district OR (f.district = 4 AND r.kind IN (1, 2))
         WHERE NOT f.locked
           AND (f.caltype = 1 OR f.belong IN (SELECT ch.belong FROM ch WHERE ch.k IS NULL AND ch.param IS NOT NULL))),
    -- The tiers of the conditions valid on the date, with what their item names.
    c AS MATERIALIZED (
        SELECT f.belong, f.relation, f.caltype, f.effect, f.valuekind, f.district, f.cal, f.sgn,
               h.IndexTypeBase AS base,
               d.RefObject AS iobj, d.KindOfService AS ikind, d.RefScruple AS iunit, d.RefDeliverySite AS isite,
               d.RefSaleCenter AS icentre, d.RefSaleMethod AS imethod, s.RecNo AS tier, s.Low AS low, s.High AS high,
               s.EachBelong AS each, s.Amount AS tamount, s.RefCellar AS fcellar, s.RefObject AS fobj,
               s.KindOfService AS fkind, s.RefScruple AS funit
          FROM f
          JOIN Sal.Tbl_HeadClause h ON h.Company = v_company AND h.RefBelong = f.belong
               AND h.StartDate COLLATE "C" <= v_date AND h.EndDate COLLATE "C" >= v_date
          JOIN Sal.Tbl_DetailClause d ON d.Company = v_company AND d.RefRecNo = h.RecNo
          JOIN Sal.Tbl_DetailStepwise s ON s.Company = v_company AND s.RefDRecNo = d.DRecNo
         WHERE NOT f.locked
           AND CASE f.relation WHEN 3 THEN d.RefCustomer = v_customer WHEN 4 THEN h.HRefCustomer = v_customer
                               ELSE true END),
    -- Tiers that hold for a row (factors on the row total). An item's tiers are found by the item, the
    -- others by the row's kind.
    rc AS (
        SELECT c.*, r.k, r.sec, r.q_pri, r.q_for, r.amt, r.cur, r.site, r.centre, r.method
          FROM c JOIN r ON r.obj = c.iobj AND r.kind = c.ikind
         WHERE c.caltype = 2 AND c.relation IN (2, 4) AND (c.district = r.kind OR c.district = 4)
        UNION ALL
        SELECT c.*, r.k, r.sec, r.q_pri, r.q_for, r.amt, r.cur, r.site, r.centre, r.method
          FROM c JOIN r ON r.kind = c.district OR (c.district = 4 AND r.kind IN (1, 2))
         WHERE c.caltype = 2 AND c.relation NOT IN (2, 4)),
    rm AS (
        SELECT rc.belong, rc.k, rc.effect, rc.valuekind, rc.cal, rc.sgn, rc.amt, rc.cur, rc.base, rc.tier,
               rc.tamount, rc.fcellar, rc.fobj, rc.fkind, rc.funit, m.q, (rc.iunit IS NOT NULL AND rc.iunit = rc.sec) AS in_sec,
               CASE WHEN rc.base = 1 THEN floor(m.q / rc.each) ELSE 1 END AS times
          FROM rc
          CROSS JOIN LATERAL (SELECT CASE WHEN rc.iunit IS NOT NULL AND rc.iunit = rc.sec THEN rc.q_for
                                          ELSE rc.q_pri END AS q) m
         WHERE CASE rc.relation WHEN 5 THEN rc.isite = rc.site WHEN 6 THEN rc.icentre = rc.centre
                                WHEN 7 THEN rc.imethod = rc.method ELSE true END
           AND CASE WHEN rc.base = 1 THEN m.q ELSE rc.amt END BETWEEN rc.low AND rc.high),
    -- Sums of each document-total factor's rows, and the tiers that hold for them.
    ds AS (
        SELECT fr.belong, sum(fr.q_pri) AS sq, sum(fr.amt) AS sa FROM fr WHERE fr.caltype = 1 GROUP BY fr.belong),
    dm AS (
        SELECT f.belong, f.effect, f.valuekind, c.base, c.tier, c.tamount, c.fcellar, c.fobj, c.fkind, c.funit,
               ds.sq AS q, CASE WHEN c.base = 1 THEN floor(ds.sq / c.each) ELSE 1 END AS times
          FROM f
          JOIN ds ON ds.belong = f.belong
          JOIN c ON c.belong = f.belong
         WHERE CASE f.relation WHEN 5 THEN c.isite = v_site WHEN 6 THEN c.icentre = v_centre
                               WHEN 7 THEN c.imethod = v_method ELSE true END
           AND CASE WHEN c.base = 1 THEN ds.sq ELSE ds.sa END BETWEEN c.low AND c.high),
    -- One tier per amount factor and row, and per document-total factor.
    rpick AS (
        SELECT DISTINCT ON (rm.belong, rm.k) rm.*
          FROM rm WHERE rm.effect = 2
         ORDER BY rm.belong, rm.k, rm.base DESC, rm.in_sec DESC, rm.tier DESC),
    dpick AS (
        SELECT DISTINCT ON (dm.belong) dm.*
          FROM dm WHERE dm.effect = 2
         ORDER BY dm.belong, dm.base DESC, dm.tier DESC),
    -- What the user chose for a whole factor, and for one row.
    dch AS (
        SELECT DISTINCT ON (ch.belong) ch.belong, ch.param
          FROM ch JOIN f ON f.belong = ch.belong AND f.effect = 2 AND NOT f.locked
         WHERE ch.k IS NULL AND ch.param IS NOT NULL),
    rch AS (
        SELECT DISTINCT ON (ch.belong, ch.k) ch.belong, ch.k, ch.param
          FROM ch JOIN f ON f.belong = ch.belong AND f.effect = 2 AND NOT f.locked
         WHERE ch.k IS NOT NULL AND ch.param IS NOT NULL),
    -- Document amounts to spread: a tier's total, or the one parameter typed for the whole factor.
    total AS (
        SELECT dpick.belong, round(dpick.tamount * dpick.times, 0) AS t, 0 AS changed
          FROM dpick
         WHERE dpick.valuekind = 1 AND dpick.belong NOT IN (SELECT dch.belong FROM dch)
        UNION ALL
        SELECT dch.belong, round(dch.param, 0), 1
          FROM dch JOIN f ON f.belong = dch.belong
         WHERE f.valuekind = 1 AND f.relation NOT IN (2, 4)),
    sw AS (
        SELECT total.belong, total.t, total.changed, fr.k, fr.ord, fr.name, fr.cost, fr.btype, fr.cal, fr.sgn,
               fr.cur,
               CASE fr.cost WHEN 1 THEN fr.q_pri WHEN 2 THEN fr.amt ELSE 1 END AS w, fr.amt
          FROM total JOIN fr ON fr.belong = total.belong),
    shares AS (
        SELECT sw.belong, sw.t, sw.changed, sw.k, sw.ord, sw.cal, sw.sgn, sw.amt, sw.cur,
               CASE WHEN sw.t = 0 THEN 0
                    WHEN sw.changed = 1 AND sw.btype = 2 AND sw.t > sum(sw.amt) OVER (PARTITION BY sw.belong) THEN
                        Sal.Fun_FactorRefusal('مبلغ تخفیف نمی تواند از جمع مبلغ فاکتور بیشتر باشد!')
                    WHEN sum(sw.w) OVER (PARTITION BY sw.belong) = 0 THEN
                        Sal.Fun_FactorRefusal(format(CASE sw.cost WHEN 1 THEN
                            'جمع مقدار ردیف‌های سند صفر است و مبلغ عامل «%s» بر آنها تسهیم نمی‌شود.'
                            ELSE 'جمع مبلغ ردیف‌های سند صفر است و مبلغ عامل «%s» بر آنها تسهیم نمی‌شود.'
                            END, sw.name))
                    ELSE round(sw.t * sw.w / sum(sw.w) OVER (PARTITION BY sw.belong), 0) END AS share
          FROM sw),
    spread AS (
        SELECT shares.*, sum(shares.share) OVER (PARTITION BY shares.belong) AS shares,
               row_number() OVER (PARTITION BY shares.belong ORDER BY shares.share DESC, shares.ord DESC) AS place
          FROM shares),
    -- The amount lines before the percentages are weighed: the locked ones, rows chosen by hand, then the
    -- whole-factor choices, then the conditions' values.
    lines AS (
        SELECT lk.k, lk.belong, lk.param, NULL::numeric AS pct, lk.v AS fixed, lk.changed::integer AS changed,
               f.cal, f.sgn, r.amt AS a, r.cur, 1 AS lock
          FROM lk JOIN f ON f.belong = lk.belong JOIN r ON r.k = lk.k
        UNION ALL
        SELECT rch.k, rch.belong, rch.param,
               CASE WHEN f.valuekind = 2 THEN rch.param END,
               CASE f.valuekind WHEN 1 THEN round(rch.param, 0) WHEN 3 THEN round(rch.param * r.q_pri, 0) END,
               1, f.cal, f.sgn, r.amt, r.cur, 0
          FROM rch JOIN f ON f.belong = rch.belong JOIN r ON r.k = rch.k
        UNION ALL
        SELECT fr.k, fr.belong, dch.param,
               CASE WHEN fr.valuekind = 2 THEN dch.param END,
               CASE fr.valuekind WHEN 1 THEN round(dch.param, 0) WHEN 3 THEN round(dch.param * fr.q_pri, 0) END, 1,
               fr.cal, fr.sgn, fr.amt, fr.cur, 0
          FROM dch JOIN fr ON fr.belong = dch.belong
         WHERE (fr.valuekind IN (2, 3) OR fr.relation IN (2, 4)) AND fr.amt <> 0
           AND (fr.relation NOT IN (2, 4) OR EXISTS (SELECT 1 FROM c WHERE c.belong = fr.belong
                                                                      AND c.iobj = fr.obj AND c.ikind = fr.kind))
           AND NOT EXISTS (SELECT 1 FROM rch WHERE rch.belong = fr.belong AND rch.k = fr.k)
        UNION ALL
        SELECT spread.k, spread.belong,
               spread.share + CASE WHEN spread.place = 1 THEN spread.t - spread.shares ELSE 0 END, NULL,
               spread.share + CASE WHEN spread.place = 1 THEN spread.t - spread.shares ELSE 0 END, spread.changed,
               spread.cal, spread.sgn, spread.amt, spread.cur, 0
          FROM spread
         WHERE NOT EXISTS (SELECT 1 FROM rch WHERE rch.belong = spread.belong AND rch.k = spread.k)
        UNION ALL
        SELECT rpick.k, rpick.belong, rpick.tamount,
               CASE WHEN rpick.valuekind = 2 THEN rpick.tamount END,
               CASE rpick.valuekind WHEN 1 THEN round(rpick.tamount * rpick.times, 0)
                                    WHEN 3 THEN round(rpick.tamount * rpick.q, 0) END, 0,
               rpick.cal, rpick.sgn, rpick.amt, rpick.cur, 0
          FROM rpick
         WHERE rpick.belong NOT IN (SELECT dch.belong FROM dch)
           AND NOT EXISTS (SELECT 1 FROM rch WHERE rch.belong = rpick.belong AND rch.k = rpick.k)
        UNION ALL
        SELECT fr.k, fr.belong, dpick.tamount, dpick.tamount, NULL, 0, fr.cal, fr.sgn, fr.amt, fr.cur, 0
          FROM dpick JOIN fr ON fr.belong = dpick.belong
         WHERE dpick.valuekind = 2 AND dpick.belong NOT IN (SELECT dch.belong FROM dch)
           AND NOT EXISTS (SELECT 1 FROM rch WHERE rch.belong = fr.belong AND rch.k = fr.k)),
    -- Each row's lines in calculation order; a percentage sees the lines of lower priority before it.
    l AS (
        SELECT lines.*, row_number() OVER (PARTITION BY lines.k ORDER BY lines.cal, lines.belong) AS n FROM lines),
    cas (k, n, cal, before, lvl, v, belong, param, changed, a, cur, lock) AS (
        SELECT l.k, l.n, l.cal, 0::numeric, l.sgn * x.v, x.v, l.belong, l.param, l.changed, l.a, l.cur, l.lock
          FROM l CROSS JOIN LATERAL (SELECT coalesce(l.fixed, round(l.a * l.pct / 100, 0)) AS v) x
         WHERE l.n = 1
        UNION ALL
        SELECT l.k, l.n, l.cal, b.before, CASE WHEN l.cal > cas.cal THEN 0 ELSE cas.lvl END + l.sgn * x.v, x.v,
               l.belong, l.param, l.changed, l.a, l.cur, l.lock
          FROM cas
          JOIN l ON l.k = cas.k AND l.n = cas.n + 1
          CROSS JOIN LATERAL (SELECT CASE WHEN l.cal > cas.cal THEN cas.before + cas.lvl ELSE cas.before END
                                         AS before) b
          CROSS JOIN LATERAL (SELECT coalesce(l.fixed, round((l.a + b.before) * l.pct / 100, 0)) AS v) x),
    amounts AS (
        SELECT cas.k, cas.belong, cas.a + cas.before AS base, cas.param, cas.v, cas.changed, cas.cur, cas.lock
          FROM cas
         WHERE cas.v <> 0 OR cas.changed = 1 OR cas.lock = 1),
    -- Gifts: per row and factor one tier for each free item, the document-total factors' on the first row.
    gpick AS (
        SELECT DISTINCT ON (rm.belong, rm.k, rm.fobj, rm.fkind) rm.belong, rm.k, rm.tier, rm.fcellar, rm.fobj,
               rm.fkind, rm.funit, rm.tamount * rm.times AS g
          FROM rm WHERE rm.effect = 1 AND rm.fobj IS NOT NULL
         ORDER BY rm.belong, rm.k, rm.fobj, rm.fkind, rm.base DESC, rm.in_sec DESC, rm.tier DESC),
    gdpick AS (
        SELECT DISTINCT ON (dm.belong, dm.fobj, dm.fkind) dm.belong, first.k, dm.tier, dm.fcellar, dm.fobj,
               dm.fkind, dm.funit, dm.tamount * dm.times AS g
          FROM dm
          CROSS JOIN LATERAL (SELECT fr.k FROM fr WHERE fr.belong = dm.belong ORDER BY fr.ord LIMIT 1) first
         WHERE dm.effect = 1 AND dm.fobj IS NOT NULL
         ORDER BY dm.belong, dm.fobj, dm.fkind, dm.base DESC, dm.tier DESC),
    gifts AS (
        SELECT p.belong, p.k, p.fobj AS gift, p.fkind AS kind, coalesce(gc.obj, p.fobj) AS obj,
               CASE WHEN p.fkind = 1 THEN coalesce(gc.cellar, p.fcellar) END AS cellar,
               coalesce(gc.unit, p.funit) AS unit, coalesce(gc.gqty, p.g) AS gq, nullif(gc.grate, 0) AS grate,
               CASE WHEN gc.belong IS NULL THEN 0 ELSE 1 END AS changed
          FROM (SELECT * FROM gpick UNION ALL SELECT * FROM gdpick) p
          LEFT JOIN LATERAL (SELECT ch.* FROM ch WHERE ch.belong = p.belong AND ch.k = p.k AND ch.gift = p.fobj
                              LIMIT 1) gc ON true),
    gu AS MATERIALIZED (
        SELECT gifts.*, coalesce(gifts.unit, u.main) AS gunit, u.main, u.second, u.each, u.equal,
               row_number() OVER ()::integer AS gid,
               coalesce(gifts.grate, (SELECT s.rate FROM r s WHERE s.obj = gifts.obj AND s.kind = gifts.kind
                                         AND s.unit = coalesce(gifts.unit, u.main) AND s.rate > 0
                                       ORDER BY s.ord LIMIT 1)) AS known
          FROM gifts
          LEFT JOIN LATERAL (
              SELECT o.RNScruple AS main, o.RNSecScruple AS second, o.Each AS each, o.Equal AS equal
                FROM dbo.Tbl_Clr_DefineObject o
               WHERE gifts.kind = 1 AND o.Company = v_company AND o.RecNo = gifts.obj
              UNION ALL
              SELECT s.RNScruple, NULL, NULL, NULL
                FROM Sal.Tbl_DefineService s
               WHERE gifts.kind = 2 AND s.Company = v_company AND s.RecNo = gifts.obj
              LIMIT 1) u ON true
         WHERE gifts.gq > 0),
    -- The declared prices of the gifts whose price neither the user typed nor a sold row gives
    -- (Sal.Fun_SalePrices, one call: kept, or it would run again for every gift that looks its price up).
    declared AS MATERIALIZED (
        SELECT d.Idx, d.Rate
          FROM Sal.Fun_SalePrices(coalesce(
                   (SELECT jsonb_agg(jsonb_build_object('Idx', gu.gid, 'KindOfService', gu.kind, 'RNObject', gu.obj,
                                                        'RNScruple', gu.gunit, 'Qty', gu.gq, 'DocumentDate', v_date,
                                                        'RefCustomer', v_customer, 'GroupCustomer', v_group,
                                                        'RefSaleCenter', v_centre, 'RefSaleMethod', v_method,
                                                        'RefProcess', v_process))
                      FROM gu WHERE gu.known IS NULL), '[]'), v_company) d
         WHERE d.Rate > 0),
    gconv AS MATERIALIZED (
        SELECT gu.*, r.amt AS sold, r.cur,
               CASE WHEN gu.second IS NOT NULL AND gu.gunit = gu.second THEN round(gu.each * gu.gq / gu.equal, 3)
                    ELSE gu.gq END AS pq,
               CASE WHEN gu.second IS NULL THEN 0 WHEN gu.gunit = gu.second THEN gu.gq
                    ELSE round(gu.gq * gu.equal / gu.each, 3) END AS fq,
               coalesce(gu.known, (SELECT declared.Rate FROM declared WHERE declared.Idx = gu.gid)) AS price
          FROM gu JOIN r ON r.k = gu.k),
    out AS (
        SELECT 1 AS linekind, amounts.k, amounts.belong, amounts.base, amounts.param, amounts.v,
               amounts.changed, NULL::integer AS gift, NULL::integer AS cellar, NULL::integer AS obj,
               NULL::integer AS kind, NULL::integer AS unit, NULL::integer AS main, NULL::integer AS second,
               NULL::numeric AS gq, NULL::numeric AS pq, NULL::numeric AS fq, NULL::numeric AS price,
               amounts.cur, amounts.lock
          FROM amounts
        UNION ALL
        SELECT 2, g.k, g.belong, g.sold, g.price, coalesce(round(g.gq * g.price, 0), 0), g.changed, g.gift,
               g.cellar, g.obj, g.kind, g.gunit, g.main, g.second, g.gq, g.pq, g.fq, g.price, g.cur, 0
          FROM gconv g)
    SELECT o.linekind, o.k, o.belong, f.code, f.name, CASE WHEN o.linekind = 2 THEN 2 ELSE f.btype END,
           f.use, f.amounttype, f.valuekind, f.cal, o.base, o.param, o.v,
           CASE WHEN o.cur > 0 THEN round(o.v / o.cur, 4) ELSE 0 END, o.changed::smallint, o.gift, o.cellar,
           o.obj, o.kind, o.unit, o.main, o.second, o.gq, o.pq, o.fq, o.price, o.lock::smallint
      FROM out o JOIN f ON f.belong = o.belong
    UNION ALL
    SELECT 0, NULL, o.belong, f.code, f.name, CASE WHEN f.effect = 1 THEN 2 ELSE f.btype END, f.use,
           f.amounttype, f.valuekind, f.cal, sum(o.base), NULL, sum(o.v),
           sum(CASE WHEN o.cur > 0 THEN round(o.v / o.cur, 4) ELSE 0 END), max(o.changed)::smallint, NULL, NULL,
           NULL, NULL, NULL, NULL, NULL, sum(o.gq), sum(o.pq), sum(o.fq), NULL, max(o.lock)::smallint
      FROM out o JOIN f ON f.belong = o.belong
     GROUP BY o.belong, f.code, f.name, f.effect, f.btype, f.use, f.amounttype, f.valuekind, f.cal
     ORDER BY 10, 3, 1, 2;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_BelongTODetailDocument(integer, jsonb, jsonb, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_BelongTODetailDocument(integer, jsonb, jsonb, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_BelongTODetailDocument IS
    'The sale factors (amount lines, gifts, and each factor''s document total) of a sale document''s rows, read as the user for the session''s company. Called by the sale document window, its factor windows and the sale document save.';
