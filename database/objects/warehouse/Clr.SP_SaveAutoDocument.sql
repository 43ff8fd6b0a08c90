-- Issues the automatic document of one base document under a setting (right 1324), all in the caller's
-- transaction: the document through the warehouse save in the user's name (the automatic kind's insert
-- right, the warehouse's, every check, number and stock rule of the save), then its link header and one
-- link row per document row naming the base row, the formula and the saved row. The base document is
-- locked first and one that has an automatic document already is refused, so two users issuing from one
-- base at once give one document.
--
-- Rows from the base document repeat its rows with their units and quantities, each based on its base row.
-- Rows from formulas (quantities exact, each step rounded to 3 places):
-- composition: a base row with formula F (a composition formula with a component row of the row's item)
--   gives one row of F's item in F's unit: q the row's quantity in the component row's unit, then
--   F.Value * q / component quantity;
-- decomposition: a base row with formula F (a decomposition formula of the row's item) gives one row per
--   component of F in the component's unit: q the row's quantity in F's unit, then component quantity * q /
--   F.Value.
-- Rows without a formula are skipped.
--
-- p_header: DocumentDate, RNCellar, RNFormal, RNCostCenter, RNProject for the values the setting leaves to
--   the user (the others come from the base document, its date moved by the setting's days).
-- p_formulas: [{DRecNo, RefFormula}] formulas chosen for base rows (0 for none); rows not named keep the
--   proposed one (Clr.Fun_AutoDocumentRows).
-- Result: the automatic document's RecNo.
CREATE OR REPLACE FUNCTION Clr.SP_SaveAutoDocument(p_setting integer, p_base integer, p_header jsonb,
                                                   p_formulas jsonb DEFAULT NULL, p_company integer DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_company integer := v_actor.Company;
    v_h jsonb := (SELECT coalesce(jsonb_object_agg(lower(e.key), e.value), '{}') FROM jsonb_each(p_header) e);
    v_set Tbl_Clr_DefineAutoDoc%ROWTYPE;
    v_auto_kind Tbl_Clr_SetupDocuments%ROWTYPE;
    v_base_name text;
    b Tbl_Clr_HeadDocument%ROWTYPE;
    v_date text;
    v_cellar integer;
    v_formal integer;
    v_cost integer;
    v_project integer;
    v_lines jsonb;
    v_bad record;
    v_recno integer;
    v_link integer;
    v_count integer;
BEGIN
    PERFORM Clr.SP_RequireRight(1324);
    SELECT * INTO v_set FROM Tbl_Clr_DefineAutoDoc a WHERE a.Company = v_company AND a.RecNo = p_setting;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'فرم اتوماتی تعریف نشده است' USING ERRCODE = 'no_data_found';
    END IF;
    SELECT * INTO b FROM Tbl_Clr_HeadDocument d
     WHERE d.Company = v_company AND d.RecNo = p_base AND d.IndexDocument = v_set.RefBase FOR UPDATE;
    IF NOT FOUND OR (v_actor.UserID <> 0
                     AND b.RNCellar NOT IN (SELECT u.RecNo FROM Clr.Fun_UserCellars('ViewDocument') u
                                            UNION SELECT u.RecNo FROM Clr.Fun_UserCellars('InsertDocument') u)) THEN
        RAISE EXCEPTION 'سند مبنا یافت نشد.' USING ERRCODE = 'no_data_found';
    END IF;
    IF EXISTS (SELECT 1 FROM Clr.Tbl_HeadAutoDocument a WHERE a.Company = v_company AND a.RefBase = p_base) THEN
        RAISE EXCEPTION '%', 'برای سند شماره ' || b.DocumentNo || ' قبلا سند اتوماتیک صادر شده است.'
            USING ERRCODE = 'unique_violation';
    END IF;

    SELECT * INTO v_auto_kind FROM Tbl_Clr_SetupDocuments k WHERE k.Company = v_company AND k.IndexKind = v_set.RefAuto;
    SELECT k.NameKind INTO v_base_name FROM Tbl_Clr_SetupDocuments k WHERE k.Company = v_company AND k.IndexKind = v_set.RefBase;
    IF NOT (CASE WHEN v_set.IndexItems = 1 THEN v_set.RefBase ELSE 1000 END)::text
           = ANY (string_to_array(replace(coalesce(v_auto_kind.IndexBase, ''), ' ', ''), ',')) THEN
        IF v_set.IndexItems = 1 THEN
            RAISE EXCEPTION '%', 'سند از نوع "' || coalesce(v_base_name, '') || '" نمی تواند مبنای صدور "'
                || coalesce(v_auto_kind.NameKind, '') || '" باشد.' || E'\r' || repeat(' ', 28)
                || 'تنظیمات اسناد را اصلاح نمایید.' USING ERRCODE = 'check_violation';
        END IF;
        RAISE EXCEPTION '%', 'سند از نوع "' || coalesce(v_auto_kind.NameKind, '') || '" نمی تواند بدون مبنا صادر شود.'
            || E'\r' || repeat(' ', 28) || 'تنظیمات اسناد را اصلاح نمایید.' USING ERRCODE = 'check_violation';
    END IF;

    v_date := CASE WHEN v_set.IndexDate = 1 THEN Clr.Fun_SolarAddDays(b.DocumentDate, v_set.Num)
                   ELSE v_h ->> 'documentdate' END;
    v_cellar := CASE WHEN v_set.IndexCellar = 1 THEN b.RNCellar ELSE nullif(v_h ->> 'rncellar', '')::integer END;
    v_formal := CASE WHEN v_set.IndexFormal = 1 THEN b.RNFormal ELSE nullif(v_h ->> 'rnformal', '')::integer END;
    v_cost := CASE WHEN v_set.IndexCostCenter = 1 THEN b.RNCostCenter
                   ELSE nullif(v_h ->> 'rncostcenter', '')::integer END;
    v_project := CASE WHEN v_set.IndexProject = 1 THEN b.RNProject ELSE nullif(v_h ->> 'rnproject', '')::integer END;
    IF coalesce(nullif(btrim(v_auto_kind.StateFormal), ''), '0') = '0' THEN
        v_formal := NULL;
    END IF;

    -- The base rows with the formulas they go through.
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Clr_AutoBase (DRecNo integer, Row integer, RNObject integer,
        RNScruple integer, PriScruple integer, ForScruple integer, Each numeric, Equal numeric, Qty numeric,
        RefFormula integer) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_AutoBase');
    TRUNCATE pg_temp.Tmp_Clr_AutoBase;
    INSERT INTO pg_temp.Tmp_Clr_AutoBase
    SELECT r.DRecNo, r.RowNo, r.RNObject, r.RNScruple, r.PriScruple, r.ForScruple, r.Each, r.Equal, r.Qty,
           CASE WHEN c.DRecNo IS NOT NULL THEN nullif(c.RefFormula, 0) ELSE r.RefFormula END
      FROM Clr.Fun_AutoDocumentRows(p_setting, p_base, p_company) r
      LEFT JOIN (SELECT (x ->> 'drecno')::integer AS DRecNo, nullif(x ->> 'refformula', '')::integer AS RefFormula
                   FROM jsonb_array_elements(Clr.Fun_LowerKeys(coalesce(p_formulas, '[]'))) x) c ON c.DRecNo = r.DRecNo;
    IF v_set.IndexItems = 2 THEN
        -- A chosen formula must fit its row as the setting applies formulas.
        SELECT t.Row INTO v_bad FROM pg_temp.Tmp_Clr_AutoBase t
         WHERE t.RefFormula IS NOT NULL
           AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_HeadFormulaObject m
                            WHERE m.Company = v_company AND m.RecNo = t.RefFormula AND m.Active = 1
                              AND m.IndexType = v_set.IndexFormula
                              AND CASE WHEN v_set.IndexFormula = 1
                                       THEN EXISTS (SELECT 1 FROM Tbl_Clr_DetailFormulaObject k
                                                     WHERE k.Company = m.Company AND k.RefRecNo = m.RecNo
                                                       AND k.RNObject = t.RNObject)
                                       ELSE m.RNObject = t.RNObject END)
         ORDER BY t.Row LIMIT 1;
        IF FOUND THEN
            RAISE EXCEPTION '%', 'فرمول انتخاب شده برای ردیف ' || v_bad.Row || ' با کالای آن ردیف همخوانی ندارد.'
                USING ERRCODE = 'check_violation';
        END IF;
    END IF;

    CREATE TEMP TABLE IF NOT EXISTS Tmp_Clr_AutoLines (Line integer, DRecNo integer, RNObject integer,
        RNScruple integer, Value numeric, RefFormula integer) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_AutoLines');
    TRUNCATE pg_temp.Tmp_Clr_AutoLines;
    IF v_set.IndexItems = 1 THEN
        INSERT INTO pg_temp.Tmp_Clr_AutoLines
        SELECT row_number() OVER (ORDER BY t.Row, t.DRecNo), t.DRecNo, t.RNObject, t.RNScruple, t.Qty, t.RefFormula
          FROM pg_temp.Tmp_Clr_AutoBase t;
    ELSIF v_set.IndexFormula = 1 THEN
        INSERT INTO pg_temp.Tmp_Clr_AutoLines
        SELECT row_number() OVER (ORDER BY t.Row, t.DRecNo), t.DRecNo, m.RNObject,
               coalesce(nullif(m.RNScruple, 0), o.RNScruple),
               round(m.Value * Clr.Fun_AutoConvert(t.Qty, t.RNScruple, k.RNScruple, t.PriScruple, t.Each, t.Equal)
                     / k.Value, 3),
               m.RecNo
          FROM pg_temp.Tmp_Clr_AutoBase t
          JOIN Tbl_Clr_HeadFormulaObject m ON m.Company = v_company AND m.RecNo = t.RefFormula
          JOIN Tbl_Clr_DefineObject o ON o.Company = m.Company AND o.RecNo = m.RNObject
          JOIN LATERAL (SELECT k.RNScruple, k.Value FROM Tbl_Clr_DetailFormulaObject k
                         WHERE k.Company = m.Company AND k.RefRecNo = m.RecNo AND k.RNObject = t.RNObject
                         ORDER BY k.IsBase DESC, k.Row, k.RecNo LIMIT 1) k ON true;
    ELSE
        INSERT INTO pg_temp.Tmp_Clr_AutoLines
        SELECT row_number() OVER (ORDER BY t.Row, t.DRecNo, k.Row, k.RecNo), t.DRecNo, k.RNObject, k.RNScruple,
               round(k.Value * Clr.Fun_AutoConvert(t.Qty, t.RNScruple, coalesce(nullif(m.RNScruple, 0), t.PriScruple),
                                                   t.PriScruple, t.Each, t.Equal) / m.Value, 3),
               m.RecNo
          FROM pg_temp.Tmp_Clr_AutoBase t
          JOIN Tbl_Clr_HeadFormulaObject m ON m.Company = v_company AND m.RecNo = t.RefFormula
          JOIN Tbl_Clr_DetailFormulaObject k ON k.Company = m.Company AND k.RefRecNo = m.RecNo;
    END IF;

    SELECT jsonb_agg(jsonb_build_object(
               'RNObject', l.RNObject, 'RNScruple', l.RNScruple, 'Value', l.Value::text, 'Des', ' ',
               'RecNoAdvert', CASE WHEN v_set.IndexItems = 1 THEN l.DRecNo END,
               'IndexAdvert', CASE WHEN v_set.IndexItems = 1 THEN v_set.RefBase END,
               'AdvertNo', CASE WHEN v_set.IndexItems = 1 THEN b.DocumentNo END,
               'RNPhysical', Clr.Fun_DefaultPlace(v_company, v_cellar, l.RNObject)) ORDER BY l.Line)
      INTO v_lines FROM pg_temp.Tmp_Clr_AutoLines l;
    v_recno := dbo.SP_Clr_SaveDocument(
        jsonb_build_object('Company', v_company, 'IndexDocument', v_set.RefAuto, 'FiscalYear', b.FiscalYear,
                           'DocumentDate', v_date, 'RNCellar', v_cellar, 'RNFormal', v_formal,
                           'RNCostCenter', v_cost, 'RNProject', v_project,
                           'IndexBase', CASE WHEN v_set.IndexItems = 1 THEN v_set.RefBase ELSE 1000 END),
        coalesce(v_lines, '[]'));

    v_link := Main.Fun_TakeKeys(v_company, 'Clr', 'Tbl_HeadAutoDocument');
    INSERT INTO Clr.Tbl_HeadAutoDocument (RecNo, Company, RefBase, RefAuto, RefCellar, RefFormal, RefCostCenter,
                                          RefProject, IndexItems, DocumentDate)
    VALUES (v_link, v_company, p_base, v_recno, v_cellar, v_formal, v_cost, v_project, v_set.IndexItems, v_date);
    SELECT count(*) INTO v_count FROM pg_temp.Tmp_Clr_AutoLines;
    v_count := Main.Fun_TakeKeys(v_company, 'Clr', 'Tbl_DetailAutoDocument', v_count);
    INSERT INTO Clr.Tbl_DetailAutoDocument (RecNo, Company, RefRecNo, Row, RNObject, RNScruple, Qty, RefFormula,
                                            RefBaseDRecNo, RefAutoDRecNo)
    SELECT v_count + l.Line - 1, v_company, v_link, l.Line, l.RNObject, l.RNScruple, l.Value, l.RefFormula, l.DRecNo,
           d.DRecNo
      FROM pg_temp.Tmp_Clr_AutoLines l
      JOIN Tbl_Clr_DetailDocument d ON d.Company = v_company AND d.RefRecNo = v_recno AND d.Row = l.Line;
    RETURN v_recno;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_SaveAutoDocument(integer, integer, jsonb, jsonb, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_SaveAutoDocument(integer, integer, jsonb, jsonb, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_SaveAutoDocument IS
    'Issues the automatic document of a base document with its links, once per base; returns its RecNo. Called by the automatic documents window.';
