-- Saves a work report, header and every row, in the caller's transaction: a daily report (IndexDocument
-- 4002) or a project report (4004), each under its kind's rights (dbo.Fun_Por_ReportRight). p_recno 0
-- makes a new report, another key changes that report of the same kind under its row lock; another
-- issuer's report only as the production system's group rights let the user (Tbl_Main_GroupUser, system
-- 3000). The report is saved temporary (1); a confirmed one, or one warehouse documents stand on, is refused.
-- A project report has no shift, no consumption and no consumption warehouses, and its times are not summed.
-- p_report: {IndexDocument (4002 when none), ReportNo (empty: the next of the fiscal year across both
--   kinds, under its numbering lock), FiscalYear (start date), ReportDate, RNProductionActivity,
--   RNCostCenter, RNGroupCostCenter, RNShiftWork, RNPeriod (a standard period of the company; a new report
--   without one is refused, except a macro reception's),
--   IndexAdvert, RNCellarUse, RNCellarService, Description}. The basis is the server's: the machine (2)
--   where the station's settings for the period (Tbl_Main_StationSpecifications) has a non-zero
--   ActivityBasisIndex, else the manpower (1); a macro reception's report (dbo.SP_Por_SaveMacroReport)
--   is kept on the manpower basis. A ReportingBasis sent is not read.
-- p_products: the product rows in order (keys spelled as here), each {DRecNo (a stored row's key, else 0), RecNoAdvert, AdvertNo,
--   RNProductionActivity, RNObject, RNScruple, MethodsCode, Value, ConfirmedValue, Des, SerialObject,
--   Link (the link its scratch attribute sets and serials carry, none when it has none),
--   Waster: [{RowID (the stored key it was loaded with), Link, RNObject, RNScruple, Value, Des, Selected,
--             SerialObject}],
--   Activities: [{RNProject, RNGroupProjectFormal, TimeProject "hh:mm", Value, Des,
--                 Personel: [{RNPersonel, Supervisor, Des}]}]}.
-- p_stops: [{RNProject, RNGroupProjectFormal, TimeProject, Des}].
-- Stored product rows keep their keys; stored rows not sent go; consumption, activity, people and stoppage
-- rows are written anew. p_version: the version of the stored report ('por.report') its window read; one
-- changed since, its rows included, is refused (SQLSTATE TV001). Returns the report's key.
DROP FUNCTION IF EXISTS dbo.SP_Por_SaveDocument(integer, integer, jsonb, jsonb, jsonb);
CREATE OR REPLACE FUNCTION dbo.SP_Por_SaveDocument(p_company integer, p_recno integer, p_report jsonb,
                                                   p_products jsonb, p_stops jsonb, p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company constant integer := dbo.Fun_Por_Company(p_company);
    v_user integer := CASE WHEN Main.Fun_IsInstallationRole() THEN 0 ELSE Main.Fun_SessionUserID(v_company) END;
    v_recno integer := coalesce(p_recno, 0);
    v_h jsonb := (SELECT coalesce(jsonb_object_agg(lower(e.key), e.value), '{}') FROM jsonb_each(p_report) e);
    v_old Tbl_Por_DailyReport;
    v_year record;
    v_number text := btrim(coalesce(v_h ->> 'reportno', ''));
    v_fiscal text := v_h ->> 'fiscalyear';
    v_date text := v_h ->> 'reportdate';
    v_period integer := nullif(nullif(v_h ->> 'rnperiod', '')::integer, 0);
    v_basis integer := 1;
    v_kind integer := coalesce(nullif(v_h ->> 'indexdocument', '')::integer, 4002);
    v_project boolean := v_kind = 4004;
    v_minutes integer;
    v_count integer;
    v_first integer;
    v_unread boolean;
BEGIN
    -- The rows as sent, each with its place and parent's place: work tables that live as long as the session,
    -- emptied at each commit and each call, so that a save makes and drops no table.
    IF to_regclass('pg_temp.tmp_por_products') IS NULL THEN
        CREATE TEMP TABLE Tmp_Por_Products (Pos integer, DRecNo integer, RecNoAdvert integer,
            AdvertNo bigint, RNProductionActivity integer, RNObject integer, RNScruple integer, MethodsCode integer,
            Value numeric, ConfirmedValue numeric, Des varchar(200), SerialObject varchar(4000), NewKey integer,
            Link integer) ON COMMIT DELETE ROWS;
    END IF;
    IF to_regclass('pg_temp.tmp_por_waster') IS NULL THEN
        CREATE TEMP TABLE Tmp_Por_Waster (Pos integer, Product integer, RNObject integer,
            RNScruple integer, Value numeric, Des varchar(200), Selected integer, SerialObject varchar(4000),
            Link integer, OldRowID integer, NewKey integer) ON COMMIT DELETE ROWS;
    END IF;
    IF to_regclass('pg_temp.tmp_por_activities') IS NULL THEN
        CREATE TEMP TABLE Tmp_Por_Activities (Pos integer, Product integer, RNProject integer,
            RNGroupProjectFormal integer, TimeProject text, Minutes integer, Value numeric, Des varchar(200),
            NewKey integer) ON COMMIT DELETE ROWS;
    END IF;
    IF to_regclass('pg_temp.tmp_por_people') IS NULL THEN
        CREATE TEMP TABLE Tmp_Por_People (Pos integer, Product integer, Activity integer,
            RNPersonel integer, Supervisor integer, Des varchar(200)) ON COMMIT DELETE ROWS;
    END IF;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Por_Products');
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Por_Waster');
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Por_Activities');
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Por_People');
    DELETE FROM pg_temp.Tmp_Por_Products;
    DELETE FROM pg_temp.Tmp_Por_Waster;
    DELETE FROM pg_temp.Tmp_Por_Activities;
    DELETE FROM pg_temp.Tmp_Por_People;
    INSERT INTO pg_temp.Tmp_Por_Products
    SELECT p.n, coalesce(nullif(p.v ->> 'DRecNo', '')::integer, 0), coalesce(nullif(p.v ->> 'RecNoAdvert', '')::integer, 0),
           nullif(p.v ->> 'AdvertNo', '')::bigint, nullif(p.v ->> 'RNProductionActivity', '')::integer,
           nullif(p.v ->> 'RNObject', '')::integer, nullif(p.v ->> 'RNScruple', '')::integer,
           coalesce(nullif(p.v ->> 'MethodsCode', '')::integer, 0), coalesce(nullif(p.v ->> 'Value', '')::numeric, 0),
           coalesce(nullif(p.v ->> 'ConfirmedValue', '')::numeric, 0), p.v ->> 'Des', p.v ->> 'SerialObject', NULL,
           nullif(p.v ->> 'Link', '')::integer
      FROM jsonb_array_elements(coalesce(p_products, '[]')) WITH ORDINALITY p(v, n);
    INSERT INTO pg_temp.Tmp_Por_Waster
    SELECT w.n, p.n, nullif(w.v ->> 'RNObject', '')::integer, nullif(w.v ->> 'RNScruple', '')::integer,
           coalesce(nullif(w.v ->> 'Value', '')::numeric, 0), w.v ->> 'Des',
           coalesce(nullif(w.v ->> 'Selected', '')::integer, 0), w.v ->> 'SerialObject',
           nullif(w.v ->> 'Link', '')::integer, nullif(w.v ->> 'RowID', '')::integer, NULL
      FROM jsonb_array_elements(coalesce(p_products, '[]')) WITH ORDINALITY p(v, n)
     CROSS JOIN LATERAL jsonb_array_elements(coalesce(p.v -> 'Waster', '[]')) WITH ORDINALITY w(v, n);
    INSERT INTO pg_temp.Tmp_Por_Activities
    SELECT a.n, p.n, nullif(a.v ->> 'RNProject', '')::integer, nullif(a.v ->> 'RNGroupProjectFormal', '')::integer,
           a.v ->> 'TimeProject', dbo.Fun_Por_Minutes(a.v ->> 'TimeProject'),
           coalesce(nullif(a.v ->> 'Value', '')::numeric, 0), a.v ->> 'Des', NULL
      FROM jsonb_array_elements(coalesce(p_products, '[]')) WITH ORDINALITY p(v, n)
     CROSS JOIN LATERAL jsonb_array_elements(coalesce(p.v -> 'Activities', '[]')) WITH ORDINALITY a(v, n);
    INSERT INTO pg_temp.Tmp_Por_People
    SELECT e.n, p.n, a.n, nullif(e.v ->> 'RNPersonel', '')::integer, coalesce(nullif(e.v ->> 'Supervisor', '')::integer, 0),
           e.v ->> 'Des'
      FROM jsonb_array_elements(coalesce(p_products, '[]')) WITH ORDINALITY p(v, n)
     CROSS JOIN LATERAL jsonb_array_elements(coalesce(p.v -> 'Activities', '[]')) WITH ORDINALITY a(v, n)
     CROSS JOIN LATERAL jsonb_array_elements(coalesce(a.v -> 'Personel', '[]')) WITH ORDINALITY e(v, n);

    IF v_kind NOT IN (4002, 4004) THEN
        RAISE EXCEPTION 'نوع گزارش کار نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
    END IF;
    -- A project report's rows may carry no time: an empty one counts none.
    IF v_project THEN
        UPDATE pg_temp.Tmp_Por_Activities SET Minutes = 0, TimeProject = '00:00'
         WHERE btrim(coalesce(TimeProject, '')) = '';
    END IF;
    -- The header's checks, in the window's order.
    SELECT coalesce(sum(m), 0), bool_or(m IS NULL) INTO v_minutes, v_unread
      FROM (SELECT Minutes AS m FROM pg_temp.Tmp_Por_Activities
            UNION ALL SELECT coalesce(dbo.Fun_Por_Minutes(s ->> 'TimeProject'),
                                      CASE WHEN v_project AND btrim(coalesce(s ->> 'TimeProject', '')) = '' THEN 0 END)
                        FROM jsonb_array_elements(coalesce(p_stops, '[]')) s) t;
    IF v_project AND coalesce(v_unread, false) THEN
        RAISE EXCEPTION 'لطفا زمان وارده شده برای فعالیت و  توقفات را برسی نمایید' USING ERRCODE = 'check_violation';
    END IF;
    -- A report the macro module receives has no time typed (dbo.SP_Por_SaveMacroReport's switch).
    IF NOT v_project AND (coalesce(v_unread, false) OR v_minutes > 1440
                          OR (v_minutes <= 0 AND NOT Main.Fun_RuleSwitchedOff('Por.MacroReport'))) THEN
        RAISE EXCEPTION 'ساعات کار کرد نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(v_date), false) THEN
        RAISE EXCEPTION 'تاریخ نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
    END IF;
    SELECT y.StartFiscalYear, y.EndFiscalYear INTO v_year FROM Tbl_Main_DefineFiscalYear y
     WHERE y.Company = v_company AND y.StartFiscalYear = v_fiscal;
    IF NOT FOUND OR v_date < v_year.StartFiscalYear OR v_date > v_year.EndFiscalYear THEN
        RAISE EXCEPTION 'تاريخ وارد شده در محدوده سال مالي نمي باشد.' USING ERRCODE = 'check_violation';
    END IF;
    -- A new report needs its standard period (a macro reception's report takes the template's, if any).
    IF (v_period IS NULL AND v_recno = 0 AND NOT Main.Fun_RuleSwitchedOff('Por.MacroReport'))
       OR (v_period IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_StandardPeriod p
                                                 WHERE p.Company = v_company AND p.RecNo = v_period)) THEN
        RAISE EXCEPTION 'ابتدا دوره را اتنتخاب کنید' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF NOT Main.Fun_RuleSwitchedOff('Por.MacroReport') AND coalesce(
           (SELECT s.ActivityBasisIndex FROM Tbl_Main_StationSpecifications s
             WHERE s.Company = v_company AND s.RNPeriod = v_period
               AND s.RNStation = nullif(v_h ->> 'rncostcenter', '')::integer
             ORDER BY s.Id DESC LIMIT 1), 0) <> 0 THEN
        v_basis := 2;
    END IF;
    IF v_basis = 1 AND EXISTS (SELECT 1 FROM pg_temp.Tmp_Por_People GROUP BY Product, Activity HAVING count(*) > 1) THEN
        RAISE EXCEPTION 'برای مبنای منابع انسانی بیشتر از یک پرسنل نمی شود انتخاب کرد' USING ERRCODE = 'check_violation';
    END IF;
    IF nullif(nullif(v_h ->> 'rncostcenter', '')::integer, 0) IS NULL THEN
        RAISE EXCEPTION 'لطفا ایستگاه را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT v_project AND NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineShiftWork s
                    WHERE s.Company = v_company AND s.RecNo = nullif(v_h ->> 'rnshiftwork', '')::integer) THEN
        RAISE EXCEPTION 'لطفا شیفت را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_project AND EXISTS (SELECT 1 FROM pg_temp.Tmp_Por_Waster) THEN
        RAISE EXCEPTION 'گزارش تولید پروژه ای مصرف ندارد' USING ERRCODE = 'check_violation';
    END IF;
    -- The station is one of the production basis's stations.
    IF NOT EXISTS (SELECT 1 FROM Tbl_Por_ProductionLineStation s
                    WHERE s.Company = v_company AND s.ParentKind = 2
                      AND s.RefDRecNo = nullif(v_h ->> 'rnproductionactivity', '')::integer
                      AND s.RNCostCenter = nullif(v_h ->> 'rncostcenter', '')::integer) THEN
        RAISE EXCEPTION 'ایستگاه انتخاب شده از ایستگاه های مبنای تولید نیست' USING ERRCODE = 'check_violation';
    END IF;
    -- A by-product of a station of the process consumes one item at most.
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Por_Products p
                JOIN (SELECT w.Product FROM pg_temp.Tmp_Por_Waster w GROUP BY w.Product HAVING count(*) > 1) w
                  ON w.Product = p.Pos
                WHERE EXISTS (SELECT 1 FROM Tbl_Por_StationProducts sp
                                JOIN Tbl_Por_ProductionLineStation s ON s.Company = sp.Company AND s.RowID = sp.RefDRecNo
                               WHERE sp.Company = v_company AND s.ParentKind = 2 AND sp.ProductType = 2
                                 AND sp.RNProduct = p.RNObject
                                 AND s.RefDRecNo = coalesce(p.RNProductionActivity,
                                                            nullif(v_h ->> 'rnproductionactivity', '')::integer))) THEN
        RAISE EXCEPTION 'کالاهای فرعی نمی توانند بیش از یک کالا مصرف داشته باشند!' USING ERRCODE = 'check_violation';
    END IF;
    -- Every item named is one of the company's (counted by key, the same cost however many items it has).
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Por_Products WHERE RNObject IS NULL)
       OR EXISTS (SELECT 1 FROM pg_temp.Tmp_Por_Waster WHERE RNObject IS NULL)
       OR (SELECT count(*) FROM Tbl_Clr_DefineObject o
            WHERE o.Company = v_company
              AND o.RecNo = ANY (ARRAY(SELECT RNObject FROM pg_temp.Tmp_Por_Products
                                       UNION SELECT RNObject FROM pg_temp.Tmp_Por_Waster)))
          <> (SELECT count(*) FROM (SELECT RNObject FROM pg_temp.Tmp_Por_Products
                                    UNION SELECT RNObject FROM pg_temp.Tmp_Por_Waster) k) THEN
        RAISE EXCEPTION 'کالای سطر گزارش کار معتبر نیست' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Por_Activities WHERE RNProject IS NULL)
       OR EXISTS (SELECT 1 FROM jsonb_array_elements(coalesce(p_stops, '[]')) s WHERE nullif(s ->> 'RNProject', '') IS NULL)
       OR EXISTS (SELECT 1 FROM pg_temp.Tmp_Por_People WHERE RNPersonel IS NULL) THEN
        RAISE EXCEPTION 'عنوان فعالیت، توقف یا پرسنل سطر وارد نشده است' USING ERRCODE = 'check_violation';
    END IF;
    IF (SELECT count(*) FROM pg_temp.Tmp_Por_People WHERE Supervisor = 1) > 1 THEN
        RAISE EXCEPTION 'تنها یک سرپرست در گزارش کار تعیین می شود' USING ERRCODE = 'check_violation';
    END IF;

    IF v_recno = 0 THEN
        PERFORM dbo.Fun_Por_RequireRight(dbo.Fun_Por_ReportRight(v_kind, 'New'));
    ELSE
        PERFORM dbo.Fun_Por_RequireRight(dbo.Fun_Por_ReportRight(v_kind, 'Edit'));
        SELECT * INTO v_old FROM Tbl_Por_DailyReport r WHERE r.Company = v_company AND r.RecNo = v_recno FOR UPDATE;
        IF NOT FOUND OR v_old.IndexDocument <> v_kind THEN
            RAISE EXCEPTION 'گزارش کار پیدا نشد' USING ERRCODE = 'no_data_found';
        END IF;
        -- Its rows are replaced by those sent: the report as its window read it, or nothing.
        PERFORM Main.SP_CheckRecordVersion('por.report', v_company, ARRAY[v_recno::text], p_version);
        IF dbo.Fun_Por_ReportHasDocuments(v_company, v_recno) THEN
            RAISE EXCEPTION 'از سند فوق در عملیات های بعدی استفاده شده است.' USING ERRCODE = 'check_violation';
        END IF;
        IF v_old.Status = 2 THEN
            RAISE EXCEPTION 'گزارش کار تایید شده است و قابل تغییر نیست.' USING ERRCODE = 'check_violation';
        END IF;
        IF v_user <> 0 AND v_old.IssuantID IS DISTINCT FROM v_user
           AND NOT EXISTS (SELECT 1 FROM Tbl_Main_GroupUser g
                            WHERE g.Company = v_company AND g.UserID = v_user AND g.UserView = v_old.IssuantID
                              AND g.System = 3000 AND g.AccessEdit = 1) THEN
            RAISE EXCEPTION 'شما مجوز انجام این عملیات را ندارید' USING ERRCODE = 'insufficient_privilege';
        END IF;
        IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Por_Products p
                    WHERE p.DRecNo > 0 AND NOT EXISTS (SELECT 1 FROM Tbl_Por_ProductionObject o
                                                        WHERE o.Company = v_company AND o.RefRecNo = v_recno
                                                          AND o.DRecNo = p.DRecNo)) THEN
            RAISE EXCEPTION 'سطر گزارش کار در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'no_data_found';
        END IF;
    END IF;

    PERFORM dbo.SP_Por_CheckBaseRows(v_company, v_recno,
                                     coalesce(nullif(v_h ->> 'indexadvert', '')::integer, 1000), v_fiscal, v_date);

    -- The number: the next of the fiscal year across both report kinds when none is typed, under the
    -- year's numbering lock; a typed one must be free (the unique index holds it too).
    PERFORM Main.SP_LockNumberSeries(v_company, 'Tbl_Por_DailyReport.ReportNo', v_fiscal);
    IF v_number = '' THEN
        IF v_recno <> 0 AND v_old.FiscalYear = v_fiscal THEN
            v_number := v_old.ReportNo;
        ELSE
            SELECT (coalesce(max(r.ReportNo::bigint), 0) + 1)::text INTO v_number FROM Tbl_Por_DailyReport r
             WHERE r.Company = v_company AND r.FiscalYear = v_fiscal;
        END IF;
    ELSIF v_number !~ '^[0-9]{1,18}$' THEN
        RAISE EXCEPTION 'شماره گزارش نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
    ELSIF EXISTS (SELECT 1 FROM Tbl_Por_DailyReport r
                   WHERE r.Company = v_company AND r.FiscalYear = v_fiscal AND r.ReportNo = v_number
                     AND r.RecNo <> v_recno) THEN
        RAISE EXCEPTION 'شماره گزارش تکراری است' USING ERRCODE = 'unique_violation';
    END IF;

    IF v_recno = 0 THEN
        v_recno := Main.Fun_TakeKeys(v_company, 'dbo', 'Tbl_Por_DailyReport');
        INSERT INTO Tbl_Por_DailyReport (Company, RecNo, ReportDate, IssuantID, ReportNo, FiscalYear, Status,
                                         IndexDocument)
        VALUES (v_company, v_recno, v_date, nullif(v_user, 0), v_number, v_fiscal, 1, v_kind);
    END IF;
    UPDATE Tbl_Por_DailyReport r
       SET ReportNo = v_number, FiscalYear = v_fiscal, ReportDate = v_date,
           RNProductionActivity = nullif(v_h ->> 'rnproductionactivity', '')::integer,
           RNCostCenter = nullif(v_h ->> 'rncostcenter', '')::integer,
           RNGroupCostCenter = nullif(v_h ->> 'rngroupcostcenter', '')::integer,
           RNShiftWork = CASE WHEN v_project THEN r.RNShiftWork ELSE nullif(v_h ->> 'rnshiftwork', '')::integer END,
           RNPeriod = v_period,
           ReportingBasis = v_basis, IndexAdvert = coalesce(nullif(v_h ->> 'indexadvert', '')::integer, 1000),
           RNCellarUse = CASE WHEN v_project THEN r.RNCellarUse
                              ELSE nullif(nullif(v_h ->> 'rncellaruse', '')::integer, 0) END,
           RNCellarService = CASE WHEN v_project THEN r.RNCellarService
                                  ELSE nullif(nullif(v_h ->> 'rncellarservice', '')::integer, 0) END,
           Description = v_h ->> 'description', IndexDocument = v_kind
     WHERE r.Company = v_company AND r.RecNo = v_recno;

    -- The report rows' tables analysed again once grown (a new server's were analysed empty, and each
    -- session then checks the rows' keys against them by reading them whole).
    PERFORM Main.SP_AnalyzeGrownTables(ARRAY['tbl_por_dailyreport', 'tbl_por_productionobject',
                                             'tbl_por_wasterobject', 'tbl_por_projectobject']::regclass[]);
    -- The rows' writes below are all of this report, which is open (new, or checked above under its lock):
    -- their state trigger need not read the report again for each table (rule 'Por.ReportRows').
    PERFORM Main.SP_SwitchRule('Por.ReportRows', true);
    -- Rows: stored products not sent go with their rows; the others' rows are written anew, the
    -- consumption rows' attributes and serials moving to their new keys first.
    SELECT count(*) INTO v_count FROM pg_temp.Tmp_Por_Waster;
    IF v_count > 0 THEN
        v_first := Main.Fun_TakeKeys(v_company, 'dbo', 'Tbl_Por_WasterObject', v_count);
        UPDATE pg_temp.Tmp_Por_Waster w SET NewKey = v_first - 1 + k.n
          FROM (SELECT Product, Pos, row_number() OVER (ORDER BY Product, Pos)::integer AS n
                  FROM pg_temp.Tmp_Por_Waster) k
         WHERE w.Product = k.Product AND w.Pos = k.Pos;
        PERFORM dbo.SP_Por_KeepRowSpecials(v_company, v_recno);
    END IF;
    -- (a new report has no stored rows)
    IF v_old.RecNo IS NOT NULL THEN
        DELETE FROM Tbl_Por_ProductionObject o
         WHERE o.Company = v_company AND o.RefRecNo = v_recno
           AND NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Por_Products p WHERE p.DRecNo = o.DRecNo);
        DELETE FROM Tbl_Por_WasterObject w USING Tbl_Por_ProductionObject o
         WHERE w.Company = v_company AND o.Company = v_company AND o.RefRecNo = v_recno AND w.RefDRecNo = o.DRecNo;
        DELETE FROM Tbl_Por_ProjectObject a USING Tbl_Por_ProductionObject o
         WHERE a.Company = v_company AND o.Company = v_company AND o.RefRecNo = v_recno AND a.RefDRecNo = o.DRecNo;
        DELETE FROM Tbl_Por_PersonelObject e WHERE e.Company = v_company AND e.RefRecNo = v_recno;
        DELETE FROM Tbl_Por_StopTime s WHERE s.Company = v_company AND s.RefRecNo = v_recno;

        UPDATE Tbl_Por_ProductionObject o
           SET Row = p.Pos, RecNoAdvert = p.RecNoAdvert, AdvertNo = p.AdvertNo,
               RNProductionActivity = p.RNProductionActivity, RNObject = p.RNObject, RNScruple = p.RNScruple,
               MethodsCode = p.MethodsCode, Value = p.Value, ConfirmedValue = p.ConfirmedValue, Des = p.Des,
               SerialObject = p.SerialObject
          FROM pg_temp.Tmp_Por_Products p
         WHERE o.Company = v_company AND o.RefRecNo = v_recno AND o.DRecNo = p.DRecNo;
    END IF;
    UPDATE pg_temp.Tmp_Por_Products SET NewKey = DRecNo WHERE DRecNo > 0;
    SELECT count(*) INTO v_count FROM pg_temp.Tmp_Por_Products WHERE DRecNo = 0;
    IF v_count > 0 THEN
        v_first := Main.Fun_TakeKeys(v_company, 'dbo', 'Tbl_Por_ProductionObject', v_count);
        UPDATE pg_temp.Tmp_Por_Products p SET NewKey = v_first - 1 + k.n
          FROM (SELECT Pos, row_number() OVER (ORDER BY Pos)::integer AS n FROM pg_temp.Tmp_Por_Products
                 WHERE DRecNo = 0) k
         WHERE p.Pos = k.Pos;
        INSERT INTO Tbl_Por_ProductionObject (Company, DRecNo, RefRecNo, Row, RecNoAdvert, AdvertNo,
                                              RNProductionActivity, RNObject, RNScruple, MethodsCode, Value,
                                              ConfirmedValue, Des, SerialObject)
        SELECT v_company, p.NewKey, v_recno, p.Pos, p.RecNoAdvert, p.AdvertNo, p.RNProductionActivity, p.RNObject,
               p.RNScruple, p.MethodsCode, p.Value, p.ConfirmedValue, p.Des, p.SerialObject
          FROM pg_temp.Tmp_Por_Products p WHERE p.DRecNo = 0 ORDER BY p.Pos;
    END IF;

    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Por_Waster) THEN
        INSERT INTO Tbl_Por_WasterObject (Company, RowID, RefDRecNo, Row, RNObject, RNScruple, Value, Des, Selected,
                                          SerialObject)
        SELECT v_company, w.NewKey, p.NewKey, w.Pos, w.RNObject, w.RNScruple, w.Value, w.Des, w.Selected, w.SerialObject
          FROM pg_temp.Tmp_Por_Waster w JOIN pg_temp.Tmp_Por_Products p ON p.Pos = w.Product;
    END IF;
    SELECT count(*) INTO v_count FROM pg_temp.Tmp_Por_Activities;
    IF v_count > 0 THEN
        v_first := Main.Fun_TakeKeys(v_company, 'dbo', 'Tbl_Por_ProjectObject', v_count);
        UPDATE pg_temp.Tmp_Por_Activities a SET NewKey = v_first - 1 + k.n
          FROM (SELECT Product, Pos, row_number() OVER (ORDER BY Product, Pos)::integer AS n
                  FROM pg_temp.Tmp_Por_Activities) k
         WHERE a.Product = k.Product AND a.Pos = k.Pos;
        INSERT INTO Tbl_Por_ProjectObject (Company, RowID, RefDRecNo, Row, RNProject, RNGroupProjectFormal,
                                           TimeProject, Value, Des)
        SELECT v_company, a.NewKey, p.NewKey, a.Pos, a.RNProject, a.RNGroupProjectFormal,
               make_interval(mins => a.Minutes)::time, a.Value, a.Des
          FROM pg_temp.Tmp_Por_Activities a JOIN pg_temp.Tmp_Por_Products p ON p.Pos = a.Product;
        INSERT INTO Tbl_Por_PersonelObject (Company, RefRecNo, RefProjectObject, Row, RNPersonel, Supervisor, Des)
        SELECT v_company, v_recno, a.NewKey, e.Pos, e.RNPersonel, e.Supervisor, e.Des
          FROM pg_temp.Tmp_Por_People e
          JOIN pg_temp.Tmp_Por_Activities a ON a.Product = e.Product AND a.Pos = e.Activity
         ORDER BY e.Product, e.Activity, e.Pos;
    END IF;
    PERFORM dbo.SP_Por_SaveRowSpecials(v_company, v_user);
    INSERT INTO Tbl_Por_StopTime (Company, RefRecNo, Row, RNProject, RNGroupProjectFormal, TimeProject, Des)
    SELECT v_company, v_recno, s.n, (s.v ->> 'RNProject')::integer, nullif(s.v ->> 'RNGroupProjectFormal', '')::integer,
           make_interval(mins => dbo.Fun_Por_Minutes(s.v ->> 'TimeProject'))::time, s.v ->> 'Des'
      FROM jsonb_array_elements(coalesce(p_stops, '[]')) WITH ORDINALITY s(v, n);
    PERFORM Main.SP_SwitchRule('Por.ReportRows', false);
    RETURN v_recno;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Por_SaveDocument(integer, integer, jsonb, jsonb, jsonb, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Por_SaveDocument(integer, integer, jsonb, jsonb, jsonb, bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Por_SaveDocument IS
    'Saves a daily or project work report with all its rows in one, refused when changed since read. Called by the work report windows (TForm_Por_DailyReport, TForm_Por_DailyReportProject).';
