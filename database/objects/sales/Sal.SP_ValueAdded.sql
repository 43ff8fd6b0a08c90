-- The value-added-tax report: one row per sale and return row of the period behind a review row, with the
-- buyer's economic code (its national code where it has none) and address, the item, its quantity, rate,
-- gross amount, discount, net amount, the duties and the tax the row's own factors carry (definitions of
-- special kind 3 and 2; with a factor on the path only the factors listed), and the total; returns negated.
-- Gift rows and void documents are left out. p_level is the review's level, the path the review's (level,
-- key and kind, 0 for any, of each chosen row), both checked against the review's levels
-- (Sal.Fun_SaleReviewKeys); its warehouse, barcode and project choices do not narrow this report. p_kinds
-- are the document kinds read when no form is chosen (null: those of the invoice and return forms), p_sell
-- 1 only rows not yet issued from the warehouse. Company, processes, warehouses and the amounts right from
-- the session (Sal.Fun_SaleReviewContext, the review's rights 3148 or 3208); amounts empty without 3341.
DROP FUNCTION IF EXISTS Sal.SP_ValueAdded(text, integer[], text[], integer[], integer[], varchar, varchar, varchar,
                                          integer);
CREATE FUNCTION Sal.SP_ValueAdded(p_level text, p_kinds integer[], p_path_levels text[], p_path_keys integer[],
                                  p_path_kinds integer[], p_start varchar, p_end varchar, p_des varchar,
                                  p_sell integer DEFAULT 0)
RETURNS TABLE (Seq bigint, RecNo integer, DRecNo integer, "Row" integer, FiscalYear varchar, RefProcess integer,
               RefForm integer, FormName varchar, DocumentNo integer, DocumentDate varchar, StartDate varchar,
               EndDate varchar, DayNo integer, CustomerCode varchar, CustomerName varchar, EconomicCode varchar,
               CityName varchar, Address varchar, PostalCode varchar, Code varchar, Tel varchar,
               GroupName varchar, CodeObject varchar, ObjectName varchar, NationalCode varchar,
               ScrupleName varchar, Qty numeric, Rate numeric, Amount numeric, Discount numeric,
               AmountDis numeric, Toll numeric, Tax numeric, Tot numeric, Des varchar, KindOfService integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_ctx record;
    v_company integer;
    v_levels constant text[] := coalesce(p_path_levels, '{}');
    v_kinds integer[] := p_kinds;
    v_belong boolean;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM Sal.Fun_SaleReviewKeys() k WHERE k.Level = p_level)
       OR EXISTS (SELECT 1 FROM unnest(v_levels) l WHERE l IS NULL OR l NOT IN (SELECT k.Level FROM Sal.Fun_SaleReviewKeys() k))
       OR cardinality(v_levels) <> cardinality(coalesce(p_path_keys, '{}'))
       OR cardinality(v_levels) <> cardinality(coalesce(p_path_kinds, '{}')) THEN
        RAISE EXCEPTION 'سطح گزارش نامعتبر است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    v_ctx := Sal.Fun_SaleReviewContext(p_start, p_end, ARRAY[3148, 3208], false, '{}'::integer[]);
    v_company := v_ctx.Company;
    v_belong := 'Belong' = ANY (v_levels);
    IF v_kinds IS NULL THEN
        v_kinds := ARRAY(SELECT DISTINCT x.IndexKind FROM Sal.Tbl_DefineForm x
                          WHERE x.Company = v_company AND x.IndexSpecial IN (2, 3) AND x.IndexKind IS NOT NULL);
    END IF;
    RETURN QUERY
    WITH p AS (
        SELECT v_levels[i] AS L, p_path_keys[i] AS K, coalesce(p_path_kinds[i], 0) AS T
          FROM generate_subscripts(v_levels, 1) i
         WHERE v_levels[i] NOT IN ('Cellar', 'BarCode', 'Project')),
    lv AS (SELECT DISTINCT p.L FROM p WHERE p.L <> 'Belong'),
    r AS (
        SELECT h.RecNo, d.DRecNo, d.Row, h.FiscalYear, h.RefProcess, h.RefForm, h.DocumentNo, h.DocumentDate,
               h.DayNo, h.RefCustomer, h.RefAddress, d.KindOfService AS Kind, d.RNObject, d.RNScruple, d.Qty,
               d.Rate, round(d.Qty * d.Rate, 0) AS Amount,
               CASE WHEN coalesce(p.IndexTypeProcess, 1) <> 1 THEN -1 ELSE 1 END AS Sign,
               coalesce(CASE d.KindOfService
                            WHEN 1 THEN (SELECT g.RefGroup FROM Sal.Tbl_GroupObjectDetail g
                                          WHERE g.Company = d.Company AND g.RefObject = d.RNObject LIMIT 1)
                            WHEN 2 THEN (SELECT g.RefGroup FROM Sal.Tbl_GroupServiceDetail g
                                          WHERE g.Company = d.Company AND g.RefService = d.RNObject LIMIT 1)
                        END, 0) AS RefGroupObject,
               CASE WHEN gc.IndexKind = 1 THEN h.RefGroupCustomer ELSE 0 END AS RefGroupCustomer,
               coalesce(a.RefProvince, 0) AS RefProvince, coalesce(a.RefCity, 0) AS RefCity,
               coalesce(d.DRefSaleCenter, h.RefSaleCenter) AS RefCenter,
               coalesce(h.RefSeller, d.DRefSeller) AS RefSeller, coalesce(h.RefTreaty, 0) AS RefTreaty
          FROM Sal.Tbl_HeadDocument h
          JOIN Sal.Tbl_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
          LEFT JOIN Sal.Tbl_DefineProcess p ON p.Company = h.Company AND p.RecNo = h.RefProcess
          LEFT JOIN Sal.Tbl_GroupCustomer gc ON gc.Company = h.Company AND gc.RecNo = h.RefGroupCustomer
          LEFT JOIN Sal.Tbl_InfoCustomer a ON a.Company = h.Company AND a.RecNo = h.RefAddress
         WHERE h.Company = v_company AND h.DocumentDate COLLATE "C" BETWEEN p_start AND p_end
           AND coalesce(h.IndexStatus, 0) <> 3 AND coalesce(d.IsGift, 0) <> 1
           AND coalesce(h.RefProcess <> ALL (v_ctx.Hidden), true)
           AND (Main.Fun_IsInstallationRole() OR coalesce(d.RNCellar, h.RefCellar) IS NULL
                OR coalesce(d.RNCellar, h.RefCellar) = ANY (v_ctx.Cellars))
           AND (coalesce(p_sell, 0) <> 1 OR coalesce(h.IndexSell, 1) = 1)
           AND ('Document' = ANY (v_levels) OR h.IndexDocument = ANY (v_kinds))),
    -- Every level on the path keeps the rows whose key at that level is one of its choices (of the choice's
    -- kind, where it names one); a factor on the path keeps the rows that carry a listed factor.
    k AS (
        SELECT r.* FROM r
         WHERE NOT EXISTS (
                   SELECT 1 FROM lv
                    WHERE NOT EXISTS (
                              SELECT 1 FROM p
                               WHERE p.L = lv.L AND (p.T = 0 OR p.T = r.Kind)
                                 AND p.K = CASE lv.L WHEN 'Company' THEN v_company WHEN 'Center' THEN r.RefCenter
                                                     WHEN 'Customer' THEN r.RefCustomer
                                                     WHEN 'GCustomer' THEN r.RefGroupCustomer
                                                     WHEN 'Object' THEN r.RNObject WHEN 'GObject' THEN r.RefGroupObject
                                                     WHEN 'Province' THEN r.RefProvince WHEN 'State' THEN r.RefCity
                                                     WHEN 'Seller' THEN r.RefSeller WHEN 'Process' THEN r.RefProcess
                                                     WHEN 'Document' THEN r.RefForm WHEN 'Treaty' THEN r.RefTreaty
                                           END))
           AND (NOT v_belong OR EXISTS (
                   SELECT 1 FROM Sal.Tbl_DetailBelong b
                    JOIN p ON p.L = 'Belong' AND p.K = coalesce(b.RefBelong, 0) AND (p.T = 0 OR p.T = r.Kind)
                   WHERE b.Company = v_company AND b.RefDRecNo = r.DRecNo))),
    s AS (
        SELECT k.*, b.Toll, b.Tax, b.Discount
          FROM k
          LEFT JOIN LATERAL (
              SELECT sum(x.AmountBelong) FILTER (WHERE y.IndexSpecial = 3 AND x.Listed) AS Toll,
                     sum(x.AmountBelong) FILTER (WHERE y.IndexSpecial = 2 AND x.Listed) AS Tax,
                     sum(x.AmountBelong) FILTER (WHERE y.IndexBelongType = 2
                                                   AND coalesce(y.IndexSpecial, 0) <> 6) AS Discount
                FROM (SELECT b.RefBelong, b.AmountBelong,
                             NOT v_belong OR EXISTS (SELECT 1 FROM p WHERE p.L = 'Belong'
                                                        AND p.K = coalesce(b.RefBelong, 0)
                                                        AND (p.T = 0 OR p.T = k.Kind)) AS Listed
                        FROM Sal.Tbl_DetailBelong b
                       WHERE b.Company = v_company AND b.RefDRecNo = k.DRecNo) x
                JOIN Sal.Tbl_DefineBelong y ON y.Company = v_company AND y.RecNo = x.RefBelong) b ON true)
    SELECT row_number() OVER (ORDER BY s.DocumentDate, s.DayNo, s.DocumentNo, s.RecNo, s.Row, s.DRecNo),
           s.RecNo, s.DRecNo, s.Row, s.FiscalYear, s.RefProcess, s.RefForm, fm.FormName::varchar, s.DocumentNo,
           s.DocumentDate, p_start, p_end, s.DayNo, c.CustomerCode::varchar,
           (CASE WHEN c.IndexKind = 1 THEN c.CustomerName ELSE o.CustomerName END)::varchar,
           (CASE WHEN c.IndexKind = 1 THEN coalesce(nullif(btrim(c.EconomicCode), ''), c.NationalCode)
                 ELSE coalesce(nullif(btrim(o.EconomicCode), ''), o.NationalCode) END)::varchar,
           g.Name::varchar,
           (CASE WHEN c.IndexKind = 1 THEN a.Address ELSE o.Address END)::varchar,
           (CASE WHEN c.IndexKind = 1 THEN a.PostalCode ELSE o.PostalCode END)::varchar,
           g.Code::varchar,
           (CASE WHEN c.IndexKind = 1 THEN a.Tel ELSE o.Tel END)::varchar,
           (CASE s.Kind WHEN 1 THEN go.GroupName WHEN 2 THEN gs.GroupName END)::varchar,
           i.CodeObject::varchar, i.NameObject::varchar,
           (CASE WHEN s.Kind = 1 OR p_level = 'Object' THEN i.NationalCode END)::varchar,
           u.NameScruple::varchar,
           s.Sign * s.Qty,
           CASE WHEN v_ctx.Amounts THEN s.Sign * s.Rate END,
           CASE WHEN v_ctx.Amounts THEN s.Sign * s.Amount END,
           CASE WHEN v_ctx.Amounts THEN s.Sign * s.Discount END,
           CASE WHEN v_ctx.Amounts THEN s.Sign * (s.Amount - coalesce(s.Discount, 0)) END,
           CASE WHEN v_ctx.Amounts THEN s.Sign * s.Toll END,
           CASE WHEN v_ctx.Amounts THEN s.Sign * s.Tax END,
           CASE WHEN v_ctx.Amounts THEN s.Sign * (s.Amount - coalesce(s.Discount, 0) + coalesce(s.Toll, 0)
                                            + coalesce(s.Tax, 0)) END,
           p_des, s.Kind
      FROM s
      LEFT JOIN Sal.Tbl_DefineForm fm ON fm.Company = v_company AND fm.RecNo = s.RefForm
      LEFT JOIN Sal.View_DefineCustomer c ON c.Company = v_company AND c.RecNo = s.RefCustomer
      LEFT JOIN Sal.Tbl_InfoCustomer a ON a.Company = v_company AND a.RecNo = s.RefAddress
      LEFT JOIN LATERAL (SELECT x.* FROM Sal.Tbl_OtherAddress x WHERE x.Company = v_company AND x.RefRecNo = s.RecNo
                          ORDER BY x.RecNo LIMIT 1) o ON true
      LEFT JOIN Tbl_Main_Geography g
             ON g.Company = v_company
            AND g.Parent = CASE c.IndexKind WHEN 1 THEN a.RefCity WHEN 2 THEN o.RefCity END
      LEFT JOIN Sal.View_ObjectsAndServicesNew i ON i.Company = v_company AND i.RecNo = s.RNObject
                                                AND i.KindOfService = s.Kind
      LEFT JOIN Sal.Tbl_GroupObject go ON go.Company = v_company AND go.RecNo = s.RefGroupObject AND s.Kind = 1
      LEFT JOIN Sal.Tbl_GroupService gs ON gs.Company = v_company AND gs.RecNo = s.RefGroupObject AND s.Kind = 2
      LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = v_company AND u.RecNo = s.RNScruple
     ORDER BY 1;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_ValueAdded(text, integer[], text[], integer[], integer[], varchar, varchar, varchar,
                                         integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_ValueAdded(text, integer[], text[], integer[], integer[], varchar, varchar, varchar,
                                            integer) TO tarvanel_user;
COMMENT ON FUNCTION Sal.SP_ValueAdded(text, integer[], text[], integer[], integer[], varchar, varchar, varchar,
                                      integer) IS
    'The value-added-tax report rows of a period and review path. Called by TForm_Sal_ValueAdded (sales/reports).';
