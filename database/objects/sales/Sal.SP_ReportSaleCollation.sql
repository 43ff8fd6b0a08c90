-- The comparative sales report: the sale lines of the session's company laid out by the grouping items of
-- p_priority in the user's order, one line per value of the first item, then per value of the first two
-- under it and so on (Depth), each with one figure per period column of Sal.Fun_ReportCollationPeriods
-- (Amounts, in the columns' order; running totals from the first column with p_cumulative). The figure
-- is the rows' quantity with p_quantity, else their amount (quantity times rate), or with the factors item
-- the amounts of the factors. Lines come in tree order by Ordering descending.
--
-- Grouping items: 1 all sales, 2 sale centre, 3 customer group, 4 customer, 5 goods or service group,
-- 6 goods or service, 7 factor, 8 province, 9 city (of the customer's main address), 10 seller, 11 process,
-- 12 document, 13 project, 14 contract, 15 supplier.
--
-- p_filter is an object of typed values, any other key refused: "Status" the row statuses admitted (absent:
-- temporary and confirmed; empty: every status but void), "Kinds" the document kinds (absent: the company's sale invoice forms; empty:
-- none), "Voucher" 1 posted only, 2 not posted only, "Sell" the warehouse delivery states, "NoFrom" and
-- "NoTo" the document numbers, and the chosen keys of "Issuers", "Approvers", "SaleCentres",
-- "CustomerGroups", "Customers", "Provinces", "Cities", "Sellers", "Processes", "Projects", "Treaties",
-- "Suppliers", "Factors" (numbers), "Groups" and "Items" ("RecNo-KindOfService" texts).
--
-- Read as the user: the report's right (3187), the session's company, no document of a process the user
-- may not view (Sal.Fun_HiddenProcesses), no row of a warehouse whose documents the user may not view, no
-- amounts without right 3341.
DROP FUNCTION IF EXISTS Sal.SP_ReportSaleCollation(integer[], varchar, varchar, boolean, boolean, boolean, varchar,
                                                   varchar, boolean, jsonb, integer);
CREATE FUNCTION Sal.SP_ReportSaleCollation(p_priority integer[], p_start varchar, p_end varchar, p_yearly boolean,
                                           p_selected boolean, p_cumulative boolean, p_start_year varchar,
                                           p_end_year varchar, p_quantity boolean, p_filter jsonb DEFAULT '{}',
                                           p_company integer DEFAULT NULL)
RETURNS TABLE (Ordering bigint, Depth integer, DesField text, Amounts numeric[])
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_installation constant boolean := Main.Fun_IsInstallationRole();
    v_company integer := CASE WHEN v_installation THEN p_company ELSE Main.Fun_SessionCompany() END;
    v_hidden integer[];
    v_cellars integer[];
    v_names text[];
    v_count integer;
    v_levels integer := coalesce(cardinality(p_priority), 0);
    v_factors boolean := 7 = ANY (coalesce(p_priority, '{}'));
    v_from text;
    v_to text;
    k text;
    f jsonb := coalesce(p_filter, '{}');
    v_status integer[]; v_kinds integer[]; v_voucher integer; v_sell integer[]; v_no_from integer; v_no_to integer;
    v_issuers integer[]; v_approvers integer[]; v_centres integer[]; v_cgroups integer[]; v_customers integer[];
    v_provinces integer[]; v_cities integer[]; v_sellers integer[]; v_processes integer[]; v_projects integer[];
    v_treaties integer[]; v_suppliers integer[]; v_belongs integer[]; v_groups text[]; v_items text[];
BEGIN
    IF v_company IS NULL THEN
        RAISE EXCEPTION 'کاربر نامعتبر است' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF NOT v_installation AND NOT coalesce(Main.Fun_HasRight(3187), false) THEN
        RAISE EXCEPTION 'دسترسی به این گزارش وجود ندارد' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF NOT coalesce(p_quantity, false) AND NOT Sal.Fun_ShowsSaleAmounts() THEN
        RAISE EXCEPTION 'کاربر اجازه مشاهده مبالغ را ندارد.' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF v_levels NOT BETWEEN 1 AND 15 OR EXISTS (SELECT 1 FROM unnest(p_priority) i WHERE i IS NULL OR i NOT BETWEEN 1 AND 15)
       OR (SELECT count(DISTINCT i) FROM unnest(p_priority) i) <> v_levels THEN
        RAISE EXCEPTION 'اولویت های گزارش نامعتبر است.' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF v_factors AND coalesce(p_quantity, false) THEN
        RAISE EXCEPTION 'عوامل فروش مقدار ندارند؛ گزارش عوامل بر اساس مبلغ است.' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF jsonb_typeof(f) <> 'object' THEN
        RAISE EXCEPTION 'فیلتر گزارش نامعتبر است.' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    FOR k IN SELECT jsonb_object_keys(f) LOOP
        IF k NOT IN ('Status', 'Kinds', 'Voucher', 'Sell', 'NoFrom', 'NoTo', 'Issuers', 'Approvers', 'SaleCentres',
                     'CustomerGroups', 'Customers', 'Provinces', 'Cities', 'Sellers', 'Processes', 'Projects',
                     'Treaties', 'Suppliers', 'Factors', 'Groups', 'Items') THEN
            RAISE EXCEPTION 'unknown comparative report filter %', k USING ERRCODE = 'invalid_parameter_value';
        END IF;
        IF k NOT IN ('Voucher', 'NoFrom', 'NoTo') AND jsonb_typeof(f -> k) <> 'array' THEN
            RAISE EXCEPTION 'comparative report filter % is not a list', k USING ERRCODE = 'invalid_parameter_value';
        END IF;
    END LOOP;
    v_status := CASE WHEN f ? 'Status' THEN ARRAY(SELECT jsonb_array_elements_text(f -> 'Status')::integer)
                     ELSE '{1,2}' END;
    v_kinds := CASE WHEN f ? 'Kinds' THEN ARRAY(SELECT jsonb_array_elements_text(f -> 'Kinds')::integer)
                    ELSE ARRAY(SELECT x.IndexKind FROM Sal.Tbl_DefineForm x
                                WHERE x.Company = v_company AND x.IndexSpecial = 2) END;
    v_voucher := (f ->> 'Voucher')::integer;
    v_no_from := (f ->> 'NoFrom')::integer;
    v_no_to := (f ->> 'NoTo')::integer;
    IF f ? 'Sell' THEN v_sell := ARRAY(SELECT jsonb_array_elements_text(f -> 'Sell')::integer); END IF;
    IF f ? 'Issuers' THEN v_issuers := ARRAY(SELECT jsonb_array_elements_text(f -> 'Issuers')::integer); END IF;
    IF f ? 'Approvers' THEN v_approvers := ARRAY(SELECT jsonb_array_elements_text(f -> 'Approvers')::integer); END IF;
    IF f ? 'SaleCentres' THEN v_centres := ARRAY(SELECT jsonb_array_elements_text(f -> 'SaleCentres')::integer); END IF;
    IF f ? 'CustomerGroups' THEN v_cgroups := ARRAY(SELECT jsonb_array_elements_text(f -> 'CustomerGroups')::integer); END IF;
    IF f ? 'Customers' THEN v_customers := ARRAY(SELECT jsonb_array_elements_text(f -> 'Customers')::integer); END IF;
    IF f ? 'Provinces' THEN v_provinces := ARRAY(SELECT jsonb_array_elements_text(f -> 'Provinces')::integer); END IF;
    IF f ? 'Cities' THEN v_cities := ARRAY(SELECT jsonb_array_elements_text(f -> 'Cities')::integer); END IF;
    IF f ? 'Sellers' THEN v_sellers := ARRAY(SELECT jsonb_array_elements_text(f -> 'Sellers')::integer); END IF;
    IF f ? 'Processes' THEN v_processes := ARRAY(SELECT jsonb_array_elements_text(f -> 'Processes')::integer); END IF;
    IF f ? 'Projects' THEN v_projects := ARRAY(SELECT jsonb_array_elements_text(f -> 'Projects')::integer); END IF;
    IF f ? 'Treaties' THEN v_treaties := ARRAY(SELECT jsonb_array_elements_text(f -> 'Treaties')::integer); END IF;
    IF f ? 'Suppliers' THEN v_suppliers := ARRAY(SELECT jsonb_array_elements_text(f -> 'Suppliers')::integer); END IF;
    IF f ? 'Factors' THEN v_belongs := ARRAY(SELECT jsonb_array_elements_text(f -> 'Factors')::integer); END IF;
    -- A goods or group key names its kind too: a goods item and a service may share a number.
    IF f ? 'Groups' THEN
        v_groups := ARRAY(SELECT split_part(t, '-', 1)::integer || '-' || split_part(t, '-', 2)::integer
                            FROM jsonb_array_elements_text(f -> 'Groups') t);
    END IF;
    IF f ? 'Items' THEN
        v_items := ARRAY(SELECT split_part(t, '-', 1)::integer || '-' || split_part(t, '-', 2)::integer
                           FROM jsonb_array_elements_text(f -> 'Items') t);
    END IF;

    v_names := ARRAY(SELECT p.Name FROM Sal.Fun_ReportCollationPeriods(p_yearly, p_selected, p_start, p_end,
                                                                       p_start_year, p_end_year, v_company) p
                      ORDER BY p.Idx);
    v_count := cardinality(v_names);
    IF p_yearly THEN
        -- The same stretch of each year with the chosen months, the whole years without.
        IF coalesce(p_selected, false) THEN
            IF p_start IS NULL OR p_end IS NULL OR NOT dbo.Fun_Main_ValidSolarDate(p_start)
               OR NOT dbo.Fun_Main_ValidSolarDate(p_end) THEN
                RAISE EXCEPTION 'تاریخ نامعتبر است' USING ERRCODE = 'invalid_parameter_value';
            END IF;
            v_from := substr(p_start, 6, 5);
            v_to := substr(p_end, 6, 5);
        END IF;
    ELSIF NOT coalesce(p_selected, false) THEN
        v_from := p_start;
        v_to := p_end;
    END IF;
    v_hidden := Sal.Fun_HiddenProcesses();
    IF NOT v_installation THEN
        v_cellars := ARRAY(SELECT c.RecNo FROM Clr.Fun_UserCellars('ViewDocument', v_company) c);
    END IF;

    RETURN QUERY
    WITH src AS (
        SELECT h.RecNo AS HRecNo, h.FiscalYear, h.DocumentDate, h.RefSaleCenter, h.RefGroupCustomer, h.RefCustomer,
               h.RefSeller, h.RefProcess, h.RefProject, h.RefTreaty,
               coalesce(h.RNPersona_Supplier, h.RNCompany_Supplier) AS RNSupplier, ic.RefProvince, ic.RefCity,
               d.KindOfService, d.RNObject, coalesce(go.RefGroup, gs.RefGroup) AS RefGroupObject, b.RefBelong,
               CASE WHEN v_factors THEN coalesce(b.AmountBelong, 0)
                    WHEN p_quantity THEN coalesce(d.Qty, 0)
                    ELSE coalesce(d.Qty, 0) * coalesce(d.Rate, 0) END AS Val
          FROM Sal.Tbl_HeadDocument h
          LEFT JOIN Sal.Tbl_DetailBelong b ON v_factors AND b.Company = h.Company AND b.RefRecNo = h.RecNo
          LEFT JOIN Sal.Tbl_DetailDocument d
            ON d.Company = h.Company AND d.RefRecNo = h.RecNo AND (NOT v_factors OR d.DRecNo = b.RefDRecNo)
          LEFT JOIN Sal.Tbl_InfoCustomer ic ON ic.Company = h.Company AND ic.RefCustomer = h.RefCustomer
                                           AND ic.Original = 1
          LEFT JOIN Sal.Tbl_GroupObjectDetail go ON d.KindOfService = 1 AND go.Company = d.Company
                                                AND go.RefObject = d.RNObject
          LEFT JOIN Sal.Tbl_GroupServiceDetail gs ON d.KindOfService = 2 AND gs.Company = d.Company
                                                 AND gs.RefService = d.RNObject
         WHERE h.Company = v_company
           AND (v_factors AND b.RecNo IS NOT NULL OR NOT v_factors AND d.DRecNo IS NOT NULL)
           AND (h.RefProcess IS NULL OR h.RefProcess <> ALL (v_hidden))
           AND (v_cellars IS NULL OR coalesce(d.RNCellar, h.RefCellar) IS NULL
                OR coalesce(d.RNCellar, h.RefCellar) = ANY (v_cellars))
           AND (CASE WHEN p_yearly THEN h.FiscalYear = ANY (SELECT y.StartFiscalYear FROM Tbl_Main_DefineFiscalYear y
                                                                WHERE y.Company = v_company
                                                                  AND y.FiscalYear = ANY (v_names))
                     ELSE substr(h.DocumentDate, 1, 7) = ANY (v_names) END)
           -- A stretch of months may run over the solar year's end (a fiscal year starting later).
           AND (v_from IS NULL OR CASE WHEN p_yearly AND v_from COLLATE "C" <= v_to COLLATE "C"
                                       THEN substr(h.DocumentDate, 6, 5) COLLATE "C"
                                                BETWEEN (v_from COLLATE "C") AND (v_to COLLATE "C")
                                       WHEN p_yearly THEN substr(h.DocumentDate, 6, 5) COLLATE "C" >= v_from COLLATE "C"
                                                          OR substr(h.DocumentDate, 6, 5) COLLATE "C" <= v_to COLLATE "C"
                                       ELSE h.DocumentDate COLLATE "C" BETWEEN (v_from COLLATE "C") AND (v_to COLLATE "C") END)
           AND (CASE WHEN cardinality(v_status) = 0 THEN coalesce(d.DIndexStatus, h.IndexStatus, 0) <> 3
                     ELSE coalesce(d.DIndexStatus, h.IndexStatus) = ANY (v_status) END)
           AND h.IndexDocument = ANY (v_kinds)
           AND (v_voucher IS NULL OR v_voucher = 1 AND coalesce(h.AdvertNo, 0) <> 0
                OR v_voucher = 2 AND coalesce(h.AdvertNo, 0) = 0)
           AND (v_sell IS NULL OR h.IndexSell = ANY (v_sell))
           AND (v_no_from IS NULL OR h.DocumentNo >= v_no_from) AND (v_no_to IS NULL OR h.DocumentNo <= v_no_to)
           AND (v_issuers IS NULL OR h.IssuantID = ANY (v_issuers))
           AND (v_approvers IS NULL OR h.SeconderID = ANY (v_approvers))
           AND (v_centres IS NULL OR h.RefSaleCenter = ANY (v_centres))
           AND (v_cgroups IS NULL OR h.RefGroupCustomer = ANY (v_cgroups))
           AND (v_customers IS NULL OR h.RefCustomer = ANY (v_customers))
           AND (v_provinces IS NULL OR ic.RefProvince = ANY (v_provinces))
           AND (v_cities IS NULL OR ic.RefCity = ANY (v_cities))
           AND (v_sellers IS NULL OR h.RefSeller = ANY (v_sellers))
           AND (v_processes IS NULL OR h.RefProcess = ANY (v_processes))
           AND (v_projects IS NULL OR h.RefProject = ANY (v_projects))
           AND (v_treaties IS NULL OR h.RefTreaty = ANY (v_treaties))
           AND (v_suppliers IS NULL OR coalesce(h.RNPersona_Supplier, h.RNCompany_Supplier) = ANY (v_suppliers))
           AND (v_belongs IS NULL OR b.RefBelong = ANY (v_belongs))
           AND (v_groups IS NULL OR coalesce(go.RefGroup, gs.RefGroup) || '-' || d.KindOfService = ANY (v_groups))
           AND (v_items IS NULL OR d.RNObject || '-' || d.KindOfService = ANY (v_items))),
    keyed AS (
        SELECT ARRAY(SELECT CASE i.it WHEN 1 THEN '0' WHEN 2 THEN s.RefSaleCenter::text
                                      WHEN 3 THEN s.RefGroupCustomer::text WHEN 4 THEN s.RefCustomer::text
                                      WHEN 5 THEN s.RefGroupObject || '-' || s.KindOfService
                                      WHEN 6 THEN s.RNObject || '-' || s.KindOfService
                                      WHEN 7 THEN s.RefBelong::text WHEN 8 THEN s.RefProvince::text
                                      WHEN 9 THEN s.RefCity::text WHEN 10 THEN s.RefSeller::text
                                      WHEN 11 THEN s.RefProcess::text WHEN 12 THEN s.HRecNo::text
                                      WHEN 13 THEN s.RefProject::text WHEN 14 THEN s.RefTreaty::text
                                      WHEN 15 THEN s.RNSupplier::text END
                       FROM unnest(p_priority) WITH ORDINALITY i(it, o) ORDER BY i.o) AS Keys,
               CASE WHEN p_yearly THEN array_position(v_names, (SELECT y.FiscalYear::text FROM Tbl_Main_DefineFiscalYear y
                                                                 WHERE y.Company = v_company
                                                                   AND y.StartFiscalYear = s.FiscalYear LIMIT 1))
                    ELSE array_position(v_names, substr(s.DocumentDate, 1, 7)) END AS Idx,
               s.Val
          FROM src s),
    sums AS (
        SELECT l.Lvl, k.Keys[1:l.Lvl] AS Path, k.Idx, sum(k.Val) AS Val
          FROM keyed k CROSS JOIN generate_series(1, v_levels) l(Lvl)
         WHERE k.Idx IS NOT NULL
         GROUP BY 1, 2, 3),
    grid AS (
        SELECT t.Lvl, t.Path,
               array_agg(coalesce(x.Val, 0) ORDER BY c.Idx) AS Vals
          FROM (SELECT DISTINCT s.Lvl, s.Path FROM sums s) t
         CROSS JOIN generate_series(1, v_count) c(Idx)
          LEFT JOIN sums x ON x.Lvl = t.Lvl AND x.Path IS NOT DISTINCT FROM t.Path AND x.Idx = c.Idx
         GROUP BY t.Lvl, t.Path),
    named AS (
        SELECT g.Lvl, g.Vals, x.Des, x.SortKey
          FROM grid g
         CROSS JOIN LATERAL (
               SELECT string_agg(n.Name, ' -> ' ORDER BY e.o) AS Des,
                      array_agg(n.Code || chr(1) || coalesce(e.v, '') ORDER BY e.o) AS SortKey
                 FROM unnest(g.Path) WITH ORDINALITY e(v, o)
                CROSS JOIN LATERAL Sal.Fun_ReportCollationItem(v_company, p_priority[e.o], e.v) n) x)
    SELECT (count(*) OVER () - row_number() OVER (ORDER BY n.SortKey COLLATE "C") + 1)::bigint, n.Lvl, n.Des,
           CASE WHEN p_cumulative
                THEN ARRAY(SELECT sum(u.v) OVER (ORDER BY u.o) FROM unnest(n.Vals) WITH ORDINALITY u(v, o) ORDER BY u.o)
                ELSE n.Vals END
      FROM named n
     ORDER BY 1 DESC;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_ReportSaleCollation(integer[], varchar, varchar, boolean, boolean, boolean, varchar,
                                                  varchar, boolean, jsonb, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_ReportSaleCollation(integer[], varchar, varchar, boolean, boolean, boolean, varchar,
                                                     varchar, boolean, jsonb, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_ReportSaleCollation IS
    'The comparative sales report''s lines by the chosen grouping items, one figure per fiscal year or month, read as the session user. Called by the comparative report''s filter window (sales/reports/Unit_Sal_Filter).';
