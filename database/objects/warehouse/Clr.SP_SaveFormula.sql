-- Saves an item formula with its components (right 1051 for a new one, 1052 to change one), in the caller's
-- transaction, with the checks of the formula window in its order: the title, a quantity other than 0, the
-- dates, at least one component, one main formula per item and type, each component with an item, a unit of
-- that item and a quantity, one main component. A formula that an automatic document names keeps its title,
-- quantity, unit and start date. An item is never, through formulas of one type, a component of itself: a
-- formula whose components lead back to its own item (A uses B uses A) is refused. Saves of the company's
-- formulas queue on one lock, so two that would close a circle together cannot both pass.
--
-- p_formula: RecNo (0 or missing for a new one), RNObject, NameFormula, RNScruple, Value, StartDate, EndDate,
--   Active, IsBase, IndexType (kept from the stored formula when it is changed).
-- p_rows: the components in order: RNObject, RNScruple, Cent, Value, IsBase.
-- Refusals raise the message; a row's refusal carries SQLSTATE TL001 with the row's position (from 1) as
-- DETAIL and the column (CodeObject, NameScruple, Value, IsBase) as HINT. p_version: the version of the
-- formula ('clr.formula') its window read; a stored formula changed since is refused (SQLSTATE TV001).
-- Result: the formula's RecNo.
DROP FUNCTION IF EXISTS Clr.SP_SaveFormula(jsonb, jsonb, integer);
CREATE OR REPLACE FUNCTION Clr.SP_SaveFormula(p_formula jsonb, p_rows jsonb, p_company integer DEFAULT NULL,
                                              p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_company integer := v_actor.Company;
    f jsonb := (SELECT coalesce(jsonb_object_agg(lower(e.key), e.value), '{}') FROM jsonb_each(p_formula) e);
    v_recno integer := coalesce(nullif(f ->> 'recno', '')::integer, 0);
    v_old Tbl_Clr_HeadFormulaObject%ROWTYPE;
    v_object Tbl_Clr_DefineObject%ROWTYPE;
    v_name text := btrim(coalesce(f ->> 'nameformula', ''));
    v_value numeric;
    v_start text := f ->> 'startdate';
    v_end text := coalesce(nullif(btrim(f ->> 'enddate', ' /'), ''), '');
    v_type integer;
    v_unit integer := coalesce(nullif(f ->> 'rnscruple', '')::integer, 0);
    v_base integer := CASE WHEN coalesce(f ->> 'isbase', '1') IN ('1', 'true') THEN 1 ELSE 0 END;
    v_active integer := CASE WHEN coalesce(f ->> 'active', '1') IN ('1', 'true') THEN 1 ELSE 0 END;
    v_used boolean := false;
    v_bad record;
    v_count integer;
    v_key integer;
BEGIN
    PERFORM pg_advisory_xact_lock(v_company, hashtext('Tbl_Clr_HeadFormulaObject'));
    IF v_recno > 0 THEN
        SELECT * INTO v_old FROM Tbl_Clr_HeadFormulaObject h WHERE h.Company = v_company AND h.RecNo = v_recno
           FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'no_data_found';
        END IF;
        PERFORM Clr.SP_RequireRight(1052);
        PERFORM Main.SP_CheckRecordVersion('clr.formula', v_company, ARRAY[v_recno::text], p_version);
        v_type := v_old.IndexType;
        v_used := EXISTS (SELECT 1 FROM Clr.Tbl_DetailAutoDocument a WHERE a.Company = v_company
                             AND a.RefFormula = v_recno);
    ELSE
        PERFORM Clr.SP_RequireRight(1051);
        v_type := nullif(f ->> 'indextype', '')::integer;
        IF v_type IS NULL OR v_type NOT IN (1, 2) THEN
            RAISE EXCEPTION 'نوع فرمول نامعتبر است' USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    SELECT * INTO v_object FROM Tbl_Clr_DefineObject o
     WHERE o.Company = v_company AND o.RecNo = coalesce(v_old.RNObject, nullif(f ->> 'rnobject', '')::integer);
    IF NOT FOUND THEN
        RAISE EXCEPTION 'لطفا کالا را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    v_value := Clr.Fun_Number(f ->> 'value');
    IF v_unit <> 0 AND v_unit IS DISTINCT FROM v_object.RNScruple AND v_unit IS DISTINCT FROM v_object.RNSecScruple THEN
        v_unit := 0;
    END IF;
    IF v_used THEN
        -- Named by an automatic document: what its rows were worked out from stays.
        v_name := v_old.NameFormula;
        v_value := v_old.Value;
        v_unit := v_old.RNScruple;
        v_start := v_old.StartDate;
    END IF;

    IF v_name = '' THEN
        RAISE EXCEPTION 'لطفا عنوان فرمول را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF coalesce(v_value, 0) = 0 THEN
        RAISE EXCEPTION 'لطفا مقدار را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(v_start), false) THEN
        RAISE EXCEPTION 'لطفا تاریخ شروع را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_end <> '' AND NOT coalesce(dbo.Fun_Main_ValidSolarDate(v_end), false) THEN
        RAISE EXCEPTION 'لطفا تاریخ پایان را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_end <> '' AND v_end COLLATE "C" < v_start COLLATE "C" THEN
        RAISE EXCEPTION 'تاریخ پایان باید بزرگتر از تاریخ شروع باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF p_rows IS NULL OR jsonb_typeof(p_rows) <> 'array' OR jsonb_array_length(p_rows) = 0 THEN
        RAISE EXCEPTION '%', 'موارد تشکیل دهنده ' || v_object.NameObject || ' را مشخص کنید.'
            USING ERRCODE = 'check_violation';
    END IF;
    IF v_base = 1 AND EXISTS (SELECT 1 FROM Tbl_Clr_HeadFormulaObject h
                               WHERE h.Company = v_company AND h.RNObject = v_object.RecNo AND h.IndexType = v_type
                                 AND h.IsBase = 1 AND h.RecNo <> v_recno) THEN
        RAISE EXCEPTION 'فرمول اصلی مشخص شده است.' USING ERRCODE = 'check_violation';
    END IF;

    CREATE TEMP TABLE IF NOT EXISTS Tmp_Clr_FormulaRows (Line integer, RNObject integer, RNScruple integer,
        Cent numeric, Value numeric, IsBase integer) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_FormulaRows');
    TRUNCATE pg_temp.Tmp_Clr_FormulaRows;
    INSERT INTO pg_temp.Tmp_Clr_FormulaRows
    SELECT x.n, o.RecNo,
           CASE WHEN nullif(r ->> 'rnscruple', '')::integer IN (o.RNScruple, o.RNSecScruple)
                THEN (r ->> 'rnscruple')::integer END,
           coalesce(Clr.Fun_Number(r ->> 'cent'), 0), Clr.Fun_Number(r ->> 'value'),
           CASE WHEN coalesce(r ->> 'isbase', '0') IN ('1', 'true') THEN 1 ELSE 0 END
      FROM jsonb_array_elements(Clr.Fun_LowerKeys(p_rows)) WITH ORDINALITY AS x(r, n)
      LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = v_company AND o.RecNo = nullif(x.r ->> 'rnobject', '')::integer;
    SELECT q.Line, q.Message, q.Col INTO v_bad FROM (
        SELECT t.Line, 1 AS Step, 'کد کالا را وارد کنید' AS Message, 'CodeObject' AS Col
          FROM pg_temp.Tmp_Clr_FormulaRows t WHERE t.RNObject IS NULL
        UNION ALL
        SELECT t.Line, 2, 'واحد سنجش را وارد کنید', 'NameScruple' FROM pg_temp.Tmp_Clr_FormulaRows t
         WHERE t.RNObject IS NOT NULL AND t.RNScruple IS NULL
        UNION ALL
        SELECT t.Line, 3, 'مقدار را وارد کنید', 'Value' FROM pg_temp.Tmp_Clr_FormulaRows t
         WHERE t.RNObject IS NOT NULL AND t.RNScruple IS NOT NULL AND coalesce(t.Value, 0) = 0
        UNION ALL
        SELECT t.Line, 4, 'جزء اصلی فقط می تواند یک رکورد باشد.', 'IsBase' FROM pg_temp.Tmp_Clr_FormulaRows t
         WHERE t.IsBase = 1 AND EXISTS (SELECT 1 FROM pg_temp.Tmp_Clr_FormulaRows e WHERE e.IsBase = 1 AND e.Line < t.Line)
        UNION ALL
        SELECT t.Line, 5, 'کالای فرمول نمی تواند جزء خودش باشد.', 'CodeObject' FROM pg_temp.Tmp_Clr_FormulaRows t
         WHERE t.RNObject = v_object.RecNo) q
     ORDER BY q.Line, q.Step LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION USING ERRCODE = 'TL001', MESSAGE = v_bad.Message, DETAIL = v_bad.Line::text, HINT = v_bad.Col;
    END IF;

    -- A circle through the company's other formulas of this type: from each component, the items its
    -- formulas use, until the formula's own item comes back.
    WITH RECURSIVE walk(Item, Path) AS (
        SELECT DISTINCT t.RNObject, ARRAY[v_object.RecNo, t.RNObject] FROM pg_temp.Tmp_Clr_FormulaRows t
        UNION ALL
        SELECT d.RNObject, w.Path || d.RNObject
          FROM walk w
          JOIN Tbl_Clr_HeadFormulaObject h ON h.Company = v_company AND h.RNObject = w.Item
                                          AND h.IndexType = v_type AND h.RecNo <> v_recno
          JOIN Tbl_Clr_DetailFormulaObject d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
         WHERE NOT w.Item = ANY (w.Path[1:array_length(w.Path, 1) - 1]) AND array_length(w.Path, 1) < 100)
    SELECT (SELECT string_agg(o.CodeObject || ' ' || o.NameObject, ' > ' ORDER BY p.n)
              FROM unnest(w.Path) WITH ORDINALITY AS p(item, n)
              JOIN Tbl_Clr_DefineObject o ON o.Company = v_company AND o.RecNo = p.item) AS Chain
      INTO v_bad
      FROM walk w WHERE w.Item = v_object.RecNo AND array_length(w.Path, 1) > 2 LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION '%', 'فرمول دوری است: ' || v_bad.Chain USING ERRCODE = 'check_violation';
    END IF;

    IF v_recno > 0 THEN
        UPDATE Tbl_Clr_HeadFormulaObject h SET NameFormula = v_name, RNScruple = v_unit, Value = v_value,
               StartDate = v_start, EndDate = CASE WHEN v_end = '' THEN '    /  /  ' ELSE v_end END,
               Active = v_active, IsBase = v_base
         WHERE h.Company = v_company AND h.RecNo = v_recno;
        DELETE FROM Tbl_Clr_DetailFormulaObject d WHERE d.Company = v_company AND d.RefRecNo = v_recno;
    ELSE
        v_recno := Main.Fun_TakeKeys(v_company, 'dbo', 'Tbl_Clr_HeadFormulaObject');
        INSERT INTO Tbl_Clr_HeadFormulaObject (RecNo, Company, RNObject, NameFormula, RNScruple, Value, StartDate,
                                               EndDate, Active, IsBase, Priority, IndexType)
        VALUES (v_recno, v_company, v_object.RecNo, v_name, v_unit, v_value, v_start,
                CASE WHEN v_end = '' THEN '    /  /  ' ELSE v_end END, v_active, v_base,
                (SELECT coalesce(max(h.Priority), 0) + 1 FROM Tbl_Clr_HeadFormulaObject h WHERE h.Company = v_company),
                v_type);
    END IF;
    SELECT count(*) INTO v_count FROM pg_temp.Tmp_Clr_FormulaRows;
    v_key := Main.Fun_TakeKeys(v_company, 'dbo', 'Tbl_Clr_DetailFormulaObject', v_count);
    INSERT INTO Tbl_Clr_DetailFormulaObject (RecNo, Company, RefRecNo, RNObject, RNScruple, Cent, Value, IsBase, Row)
    SELECT v_key + t.Line - 1, v_company, v_recno, t.RNObject, t.RNScruple, t.Cent, t.Value, t.IsBase, t.Line
      FROM pg_temp.Tmp_Clr_FormulaRows t;
    RETURN v_recno;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_SaveFormula(jsonb, jsonb, integer, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_SaveFormula(jsonb, jsonb, integer, bigint) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_SaveFormula IS
    'Saves an item formula and its components with their checks and the circle check; returns its RecNo. Called by the item formula editor.';
