-- The value-added-tax report: one row per sale and return row of the period behind a review row, with the
-- buyer's economic code (its national code where it has none) and address, the item, its quantity, rate,
-- gross amount, discount, net amount, the duties and the tax the row's own factors carry (definitions of
-- special kind 3 and 2; with a factor filter only the factors listed), and the total; returns negated.
-- Gift rows and void documents are left out. p_level is the review's level (checked against the known
-- levels), p_kinds the document kinds read when no form is chosen (null: those of the invoice and return
-- forms), p_filter the path, p_sell 1
-- only rows not yet issued from the warehouse, p_separate keys kinds apart. Right 3148; the company, the
-- processes (Sal.Fun_HiddenProcesses) and the warehouses (Clr.Fun_UserCellars) are the session user's, and
-- amounts come back empty without right 3341.
DROP FUNCTION IF EXISTS Sal.SP_ValueAdded(varchar, integer[], Sal.Typ_ValueAddedFilter, varchar, varchar, varchar,
                                          integer, boolean);
CREATE FUNCTION Sal.SP_ValueAdded(p_level varchar, p_kinds integer[], p_filter Sal.Typ_ValueAddedFilter,
                                  p_start varchar, p_end varchar, p_des varchar, p_sell integer,
                                  p_separate boolean)
RETURNS TABLE (Seq bigint, RecNo integer, DRecNo integer, "Row" integer, FiscalYear varchar, RefProcess integer,
               RefForm integer, FormName varchar, DocumentNo integer, DocumentDate varchar, StartDate varchar,
               EndDate varchar, DayNo integer, CustomerCode varchar, CustomerName varchar, EconomicCode varchar,
               CityName varchar, Address varchar, PostalCode varchar, Code varchar, Tel varchar,
               GroupName varchar, CodeObject varchar, ObjectName varchar, NationalCode varchar,
               ScrupleName varchar, Qty numeric, Rate numeric, Amount numeric, Discount numeric,
               AmountDis numeric, Toll numeric, Tax numeric, Tot numeric, Des varchar, KindOfService integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_installation constant boolean := Main.Fun_IsInstallationRole();
    v_company constant integer := Main.Fun_SessionCompany();
    v_hidden integer[];
    v_cellars integer[];
    v_kinds integer[] := p_kinds;
    v_shown boolean;
    f Sal.Typ_ValueAddedFilter := coalesce(p_filter, ROW(NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
                                                          NULL, NULL, NULL, NULL)::Sal.Typ_ValueAddedFilter);
    v_sep constant boolean := coalesce(p_separate, false);
BEGIN
    IF v_company IS NULL THEN
        RAISE EXCEPTION 'کاربر نامعتبر است' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF NOT v_installation AND NOT coalesce(Main.Fun_HasRight(3148), false) THEN
        RAISE EXCEPTION 'دسترسی به این گزارش وجود ندارد' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF p_level IS NULL OR p_level NOT IN ('Company', 'Center', 'Customer', 'GCustomer', 'Cellar', 'Object',
                                          'GObject', 'BarCode', 'Belong', 'Province', 'State', 'Seller',
                                          'Process', 'Document', 'Treaty', 'Project', 'Activity') THEN
        RAISE EXCEPTION 'سطح گزارش نامعتبر است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF p_start IS NULL OR p_end IS NULL OR NOT dbo.Fun_Main_ValidSolarDate(p_start)
       OR NOT dbo.Fun_Main_ValidSolarDate(p_end) THEN
        RAISE EXCEPTION 'تاریخ نامعتبر است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    v_hidden := Sal.Fun_HiddenProcesses();
    v_cellars := ARRAY(SELECT c.RecNo FROM Clr.Fun_UserCellars('ViewDocument', v_company) c);
    v_shown := Sal.Fun_ShowsSaleAmounts();
    IF v_kinds IS NULL THEN
        v_kinds := ARRAY(SELECT DISTINCT x.IndexKind FROM Sal.Tbl_DefineForm x
                          WHERE x.Company = v_company AND x.IndexSpecial IN (2, 3) AND x.IndexKind IS NOT NULL);
    END IF;
    RETURN QUERY
    WITH r AS (
        SELECT h.RecNo, d.DRecNo, d.Row, h.FiscalYear, h.RefProcess, h.RefForm, h.DocumentNo, h.DocumentDate,
               h.DayNo, h.RefCustomer, h.RefAddress, d.KindOfService AS Kind, d.RNObject, d.RNScruple, d.Qty,
               d.Rate, round(d.Qty * d.Rate, 0) AS Amount,
               CASE WHEN coalesce(p.IndexTypeProcess, 1) <> 1 THEN -1 ELSE 1 END AS Sign,
               CASE WHEN v_sep THEN '_' || d.KindOfService ELSE '' END AS K,
               '_' || d.KindOfService AS KindKey,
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
           AND coalesce(h.RefProcess <> ALL (v_hidden), true)
           AND (v_installation OR coalesce(d.RNCellar, h.RefCellar) IS NULL
                OR coalesce(d.RNCellar, h.RefCellar) = ANY (v_cellars))
           AND (coalesce(p_sell, 0) <> 1 OR coalesce(h.IndexSell, 1) = 1)
           AND (f.Document IS NOT NULL OR h.IndexDocument = ANY (v_kinds))),
    k AS (
        SELECT r.* FROM r
         WHERE (f.Company IS NULL OR v_company || r.K = ANY (f.Company))
           AND (f.Center IS NULL OR r.RefCenter || r.K = ANY (f.Center))
           AND (f.Customer IS NULL OR r.RefCustomer || r.K = ANY (f.Customer))
           AND (f.GCustomer IS NULL OR r.RefGroupCustomer || r.K = ANY (f.GCustomer))
           AND (f.Object IS NULL OR r.RNObject || r.KindKey = ANY (f.Object))
           AND (f.GObject IS NULL OR r.RefGroupObject || r.KindKey = ANY (f.GObject))
           AND (f.Province IS NULL OR r.RefProvince || r.K = ANY (f.Province))
           AND (f.State IS NULL OR r.RefCity || r.K = ANY (f.State))
           AND (f.Seller IS NULL OR r.RefSeller || r.K = ANY (f.Seller))
           AND (f.Process IS NULL OR r.RefProcess || r.K = ANY (f.Process))
           AND (f.Document IS NULL OR r.RefForm || r.K = ANY (f.Document))
           AND (f.Treaty IS NULL OR r.RefTreaty || r.K = ANY (f.Treaty))
           AND (f.Belong IS NULL OR EXISTS (SELECT 1 FROM Sal.Tbl_DetailBelong b
                                             WHERE b.Company = v_company AND b.RefDRecNo = r.DRecNo
                                               AND coalesce(b.RefBelong, 0) || r.K = ANY (f.Belong)))),
    s AS (
        SELECT k.*, b.Toll, b.Tax, b.Discount
          FROM k
          LEFT JOIN LATERAL (
              SELECT sum(x.AmountBelong) FILTER (WHERE y.IndexSpecial = 3 AND x.Listed) AS Toll,
                     sum(x.AmountBelong) FILTER (WHERE y.IndexSpecial = 2 AND x.Listed) AS Tax,
                     sum(x.AmountBelong) FILTER (WHERE y.IndexBelongType = 2
                                                   AND coalesce(y.IndexSpecial, 0) <> 6) AS Discount
                FROM (SELECT b.RefBelong, b.AmountBelong,
                             f.Belong IS NULL OR coalesce(b.RefBelong, 0) || k.K = ANY (f.Belong) AS Listed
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
           CASE WHEN v_shown THEN s.Sign * s.Rate END,
           CASE WHEN v_shown THEN s.Sign * s.Amount END,
           CASE WHEN v_shown THEN s.Sign * s.Discount END,
           CASE WHEN v_shown THEN s.Sign * (s.Amount - coalesce(s.Discount, 0)) END,
           CASE WHEN v_shown THEN s.Sign * s.Toll END,
           CASE WHEN v_shown THEN s.Sign * s.Tax END,
           CASE WHEN v_shown THEN s.Sign * (s.Amount - coalesce(s.Discount, 0) + coalesce(s.Toll, 0)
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
REVOKE ALL ON FUNCTION Sal.SP_ValueAdded(varchar, integer[], Sal.Typ_ValueAddedFilter, varchar, varchar, varchar,
                                         integer, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_ValueAdded(varchar, integer[], Sal.Typ_ValueAddedFilter, varchar, varchar, varchar,
                                            integer, boolean) TO tarvanel_user;
COMMENT ON FUNCTION Sal.SP_ValueAdded(varchar, integer[], Sal.Typ_ValueAddedFilter, varchar, varchar, varchar, integer,
                                      boolean) IS
    'The value-added-tax report rows of a period and review path. Called by TForm_Sal_ValueAdded (sales/reports).';
