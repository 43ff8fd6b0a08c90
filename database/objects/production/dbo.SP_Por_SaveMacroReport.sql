-- The production of one document received by the macro module: its goods lines that carry a making method
-- (the highest of the item's active root trees when none is given) or a consumed item become one daily
-- report of the template's production basis, station, shift, period and warehouses, saved, confirmed,
-- given its production warehouse and issued through the daily report's own functions (dbo.SP_Por_SaveDocument,
-- dbo.SP_Por_ReportStep, dbo.SP_Por_SetProductionCellar, dbo.SP_Por_SaveDocInCellar, each under its right,
-- besides the data reception's 7080),
-- all in the caller's transaction. Consumption: the direct goods components of the line's tree for its
-- method, (consumption plus overhead) times the produced quantity as the report window counts it, else the
-- line's first and second consumed items. A line whose activity code is a number above 0 works that activity
-- with the second consumed quantity as its value. The report's number is the document's final number unless
-- it is empty, not a number or taken in the fiscal year; then the year's next.
-- p_macro: {RefActivity, RefStation, RefShift, RefPeriod, RefCellarUse, RefCellarPro}; p_rows: the
-- document's staged lines {Row, KindOfService, CodeObject, Qty, Des, CodeProject, MethodsCode, CodeObject1,
-- Qty1, CodeObject2, Qty2, DocumentDate, FinalNo}. Refused lines ({Row, Text}) leave nothing written;
-- RecNo is 0 when no line carries production.
CREATE OR REPLACE FUNCTION dbo.SP_Por_SaveMacroReport(p_company integer, p_fiscal_year text, p_macro jsonb,
                                                      p_rows jsonb, OUT RecNo integer, OUT Messages text,
                                                      OUT Refused jsonb)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_company constant integer := dbo.Fun_Por_Company(p_company);
    v_m jsonb := (SELECT coalesce(jsonb_object_agg(lower(e.key), e.value), '{}') FROM jsonb_each(p_macro) e);
    v_activity integer := nullif(v_m ->> 'refactivity', '')::integer;
    v_date text;
    v_number text;
    v_products jsonb;
BEGIN
    -- The data reception's right: a report without time is made only by a reception.
    PERFORM dbo.Fun_Por_RequireRight(7080);
    RecNo := 0;
    Messages := '';
    Refused := '[]';
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Por_MacroLines (Row integer, Pos integer, KindOfService integer,
        CodeObject varchar(30), RNObject integer, RNScruple integer, Qty numeric, Des varchar(200),
        CodeProject varchar(30), RNProject integer, MethodsCode integer, CodeObject1 varchar(30), RNObject1 integer,
        Qty1 numeric, CodeObject2 varchar(30), RNObject2 integer, Qty2 numeric, Production boolean) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Por_MacroLines');
    TRUNCATE pg_temp.Tmp_Por_MacroLines;
    INSERT INTO pg_temp.Tmp_Por_MacroLines (Row, Pos, KindOfService, CodeObject, Qty, Des, CodeProject, MethodsCode,
                                            CodeObject1, Qty1, CodeObject2, Qty2)
    SELECT coalesce(nullif(l.v ->> 'Row', '')::integer, l.n::integer), l.n::integer,
           coalesce(nullif(l.v ->> 'KindOfService', '')::integer, 1), nullif(btrim(l.v ->> 'CodeObject'), ''),
           coalesce(nullif(l.v ->> 'Qty', '')::numeric, 0), left(l.v ->> 'Des', 200),
           nullif(btrim(l.v ->> 'CodeProject'), ''), coalesce(nullif(l.v ->> 'MethodsCode', '')::integer, 0),
           nullif(btrim(l.v ->> 'CodeObject1'), ''), coalesce(nullif(l.v ->> 'Qty1', '')::numeric, 0),
           nullif(btrim(l.v ->> 'CodeObject2'), ''), coalesce(nullif(l.v ->> 'Qty2', '')::numeric, 0)
      FROM jsonb_array_elements(coalesce(p_rows, '[]')) WITH ORDINALITY l(v, n);
    SELECT l.v ->> 'DocumentDate', btrim(coalesce(l.v ->> 'FinalNo', '')) INTO v_date, v_number
      FROM jsonb_array_elements(coalesce(p_rows, '[]')) l(v) LIMIT 1;

    UPDATE pg_temp.Tmp_Por_MacroLines t SET RNObject = o.RecNo, RNScruple = o.RNScruple
      FROM Tbl_Clr_DefineObject o
     WHERE t.KindOfService = 1 AND o.Company = v_company AND o.CodeObject = t.CodeObject;
    UPDATE pg_temp.Tmp_Por_MacroLines t SET RNObject1 = o.RecNo
      FROM Tbl_Clr_DefineObject o WHERE o.Company = v_company AND o.CodeObject = t.CodeObject1;
    UPDATE pg_temp.Tmp_Por_MacroLines t SET RNObject2 = o.RecNo
      FROM Tbl_Clr_DefineObject o WHERE o.Company = v_company AND o.CodeObject = t.CodeObject2;
    -- A line without a method takes its item's highest active one.
    UPDATE pg_temp.Tmp_Por_MacroLines t
       SET MethodsCode = coalesce((SELECT max(r.MethodsCode) FROM Tbl_Por_NewProductTree r
                                    WHERE r.Company = v_company AND r.Parent = 0 AND r.RNObject = t.RNObject
                                      AND r.KindOfService = 1 AND r.ProductStatus = 1 AND r.MethodsCode > 0), 0)
     WHERE t.MethodsCode < 1 AND t.RNObject IS NOT NULL;
    UPDATE pg_temp.Tmp_Por_MacroLines t
       SET Production = t.KindOfService = 1 AND (t.MethodsCode > 0 OR t.CodeObject1 IS NOT NULL);
    UPDATE pg_temp.Tmp_Por_MacroLines t SET RNProject = p.RecNo
      FROM Tbl_Acc_DefineProject p
     WHERE t.Production AND t.CodeProject ~ '^[0-9]{1,18}$' AND t.CodeProject::numeric > 0
       AND p.Company = v_company AND p.CodeProject = t.CodeProject;

    -- A product (an item whose code begins with 4 or 5) is made only with a method or what it consumed.
    SELECT coalesce(jsonb_agg(jsonb_build_object('Row', t.Row, 'Text', t.Text) ORDER BY t.Pos), '[]') INTO Refused
      FROM (SELECT l.Row, l.Pos,
                   concat_ws(' ',
                       CASE WHEN l.KindOfService = 1 AND left(l.CodeObject, 1) IN ('4', '5') AND NOT l.Production
                            THEN 'اطلاعات فاکتور برای ثبت عملیات کامل نیست' END,
                       CASE WHEN l.Production AND l.RNObject IS NULL THEN 'کالا/خدمات نامعتبر است' END,
                       CASE WHEN l.Production AND l.Qty <= 0 THEN 'مقدار وارد نشده' END,
                       CASE WHEN l.Production AND ((l.CodeObject1 IS NOT NULL AND l.RNObject1 IS NULL)
                                                   OR (l.CodeObject2 IS NOT NULL AND l.RNObject2 IS NULL))
                            THEN 'کالای مصرفی نامعتبر است' END,
                       CASE WHEN l.Production AND l.CodeProject ~ '^[0-9]{1,18}$' AND l.CodeProject::numeric > 0
                                 AND l.RNProject IS NULL THEN 'فعالیت نامعتبر است' END,
                       CASE WHEN l.Production AND l.RNObject IS NOT NULL AND l.MethodsCode > 0
                                 AND NOT EXISTS (SELECT 1 FROM Tbl_Por_NewProductTree r
                                                  WHERE r.Company = v_company AND r.Parent = 0
                                                    AND r.RNObject = l.RNObject AND r.KindOfService = 1
                                                    AND r.MethodsCode = l.MethodsCode)
                            THEN 'روش تولید کالا نامعتبر است' END) AS Text
              FROM pg_temp.Tmp_Por_MacroLines l) t
     WHERE t.Text <> '';
    IF jsonb_array_length(Refused) > 0 OR NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Por_MacroLines WHERE Production) THEN
        RETURN;
    END IF;

    SELECT jsonb_agg(jsonb_build_object(
               'RNProductionActivity', v_activity, 'RNObject', l.RNObject, 'RNScruple', l.RNScruple,
               'MethodsCode', l.MethodsCode, 'Value', l.Qty::text, 'ConfirmedValue', l.Qty::text, 'Des', l.Des,
               'Waster', CASE WHEN l.MethodsCode > 0 THEN
                   (SELECT coalesce(jsonb_agg(jsonb_build_object(
                               'RNObject', c.RNObject, 'RNScruple', coalesce(c.RNScruple, o.RNScruple),
                               'Value', trim_scale(round((c.ConSumption + c.ConSumption * coalesce(c.Overheadtime, 0) / 100.0)
                                                         * l.Qty, 4))::text) ORDER BY c.ID), '[]')
                      FROM Tbl_Por_NewProductTree r
                      JOIN Tbl_Por_NewProductTree c ON c.Company = r.Company AND c.Parent = r.ID AND c.KindOfService = 1
                      JOIN Tbl_Clr_DefineObject o ON o.Company = c.Company AND o.RecNo = c.RNObject
                     WHERE r.Company = v_company AND r.Parent = 0 AND r.RNObject = l.RNObject
                       AND r.KindOfService = 1 AND r.MethodsCode = l.MethodsCode)
                   ELSE (SELECT coalesce(jsonb_agg(jsonb_build_object('RNObject', w.RNObject, 'RNScruple', o.RNScruple,
                                                                       'Value', w.Qty::text) ORDER BY w.n), '[]')
                           FROM (VALUES (1, l.RNObject1, l.Qty1), (2, l.RNObject2, l.Qty2)) w(n, RNObject, Qty)
                           JOIN Tbl_Clr_DefineObject o ON o.Company = v_company AND o.RecNo = w.RNObject) END,
               'Activities', CASE WHEN l.RNProject IS NOT NULL THEN
                   jsonb_build_array(jsonb_build_object('RNProject', l.RNProject, 'TimeProject', '00:00',
                                                        'Value', l.Qty2::text)) ELSE '[]' END) ORDER BY l.Pos)
      INTO v_products
      FROM pg_temp.Tmp_Por_MacroLines l WHERE l.Production;

    -- The final number unless the year has it already, under the year's numbering lock the save takes too.
    PERFORM Main.SP_LockNumberSeries(v_company, 'Tbl_Por_DailyReport.ReportNo', p_fiscal_year);
    IF v_number !~ '^[0-9]{1,18}$'
       OR EXISTS (SELECT 1 FROM Tbl_Por_DailyReport r
                   WHERE r.Company = v_company AND r.FiscalYear = p_fiscal_year AND r.ReportNo = v_number) THEN
        v_number := '';
    END IF;
    -- No time is typed for a received report: the save lets its time be empty.
    PERFORM Main.SP_SwitchRule('Por.MacroReport', true);
    RecNo := dbo.SP_Por_SaveDocument(v_company, 0,
        jsonb_build_object('ReportNo', v_number, 'FiscalYear', p_fiscal_year, 'ReportDate', v_date,
                           'RNProductionActivity', v_activity, 'RNCostCenter', nullif(v_m ->> 'refstation', '0'),
                           'RNShiftWork', nullif(v_m ->> 'refshift', '0'), 'RNPeriod', nullif(v_m ->> 'refperiod', '0'),
                           'ReportingBasis', 1, 'RNCellarUse', nullif(v_m ->> 'refcellaruse', '0'), 'Description', ''),
        v_products, '[]');
    PERFORM Main.SP_SwitchRule('Por.MacroReport', false);
    PERFORM dbo.SP_Por_ReportStep(v_company, RecNo, 'Confirm');
    IF coalesce(nullif(v_m ->> 'refcellarpro', '')::integer, 0) > 0 THEN
        PERFORM dbo.SP_Por_SetProductionCellar(v_company, RecNo, (v_m ->> 'refcellarpro')::integer);
    END IF;
    Messages := dbo.SP_Por_SaveDocInCellar(v_company, RecNo);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Por_SaveMacroReport(integer, text, jsonb, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Por_SaveMacroReport(integer, text, jsonb, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Por_SaveMacroReport IS
    'Makes a received document''s daily production report with its warehouse documents. Called by the macro reception through IMacroProduction.';
