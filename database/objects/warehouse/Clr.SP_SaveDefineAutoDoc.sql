-- Saves an automatic document setting (right 1321 for a new one, 1322 to change one): both kinds warehouse
-- kinds of the company, not the same, the pair once per company; the day offset kept only when the date
-- comes from the base document. p_version: the version of the setting ('clr.autodoc') its window read; a
-- stored setting changed since is refused (SQLSTATE TV001). Result: the setting's RecNo.
DROP FUNCTION IF EXISTS Clr.SP_SaveDefineAutoDoc(jsonb, integer);
CREATE OR REPLACE FUNCTION Clr.SP_SaveDefineAutoDoc(p_setting jsonb, p_company integer DEFAULT NULL,
                                                    p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_company integer := v_actor.Company;
    s jsonb := (SELECT coalesce(jsonb_object_agg(lower(e.key), e.value), '{}') FROM jsonb_each(p_setting) e);
    v_recno integer := coalesce(nullif(s ->> 'recno', '')::integer, 0);
    v_auto integer := nullif(s ->> 'refauto', '')::integer;
    v_base integer := nullif(s ->> 'refbase', '')::integer;
    v_date integer := CASE WHEN s ->> 'indexdate' = '2' THEN 2 ELSE 1 END;
BEGIN
    PERFORM Clr.SP_RequireRight(CASE WHEN v_recno > 0 THEN 1322 ELSE 1321 END);
    IF v_recno > 0 AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineAutoDoc a WHERE a.Company = v_company AND a.RecNo = v_recno) THEN
        RAISE EXCEPTION 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'no_data_found';
    END IF;
    IF v_recno > 0 THEN
        PERFORM Main.SP_CheckRecordVersion('clr.autodoc', v_company, ARRAY[v_recno::text], p_version);
    END IF;
    IF v_auto IS NULL OR NOT EXISTS (SELECT 1 FROM Tbl_Clr_SetupDocuments k WHERE k.Company = v_company
                                        AND k.IndexKind = v_auto AND k.IndexKind BETWEEN 1001 AND 1160) THEN
        RAISE EXCEPTION 'فرم اتوماتیک را انتخاب کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_base IS NULL OR NOT EXISTS (SELECT 1 FROM Tbl_Clr_SetupDocuments k WHERE k.Company = v_company
                                        AND k.IndexKind = v_base AND k.IndexKind BETWEEN 1001 AND 1160) THEN
        RAISE EXCEPTION 'فرم مبنا را انتخاب کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_auto = v_base THEN
        RAISE EXCEPTION 'فرم اتوماتیک و فرم مبنای اتوماتیک یکسان است.' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM pg_advisory_xact_lock(v_company, hashtext('Tbl_Clr_DefineAutoDoc'));
    IF EXISTS (SELECT 1 FROM Tbl_Clr_DefineAutoDoc a WHERE a.Company = v_company AND a.RefAuto = v_auto
                  AND a.RefBase = v_base AND a.RecNo <> v_recno) THEN
        RAISE EXCEPTION 'رکورد ورودی تکراری می باشد.' USING ERRCODE = 'unique_violation';
    END IF;
    IF v_recno = 0 THEN
        v_recno := Main.Fun_TakeKeys(v_company, 'dbo', 'Tbl_Clr_DefineAutoDoc');
        INSERT INTO Tbl_Clr_DefineAutoDoc (RecNo, Company, RefAuto, RefBase) VALUES (v_recno, v_company, v_auto, v_base);
    END IF;
    UPDATE Tbl_Clr_DefineAutoDoc a SET
        RefAuto = v_auto, RefBase = v_base,
        IndexFormula = CASE WHEN s ->> 'indexformula' = '2' THEN 2 ELSE 1 END,
        IndexItems = CASE WHEN s ->> 'indexitems' = '2' THEN 2 ELSE 1 END,
        IndexCellar = CASE WHEN s ->> 'indexcellar' = '2' THEN 2 ELSE 1 END,
        IndexFormal = CASE WHEN s ->> 'indexformal' = '2' THEN 2 ELSE 1 END,
        IndexCostCenter = CASE WHEN s ->> 'indexcostcenter' = '2' THEN 2 ELSE 1 END,
        IndexProject = CASE WHEN s ->> 'indexproject' = '2' THEN 2 ELSE 1 END,
        IndexDate = v_date,
        Num = CASE WHEN v_date = 1 THEN coalesce(CASE WHEN btrim(s ->> 'num') ~ '^[-+]?[0-9]{1,6}$'
                                                      THEN btrim(s ->> 'num')::integer END, 0) ELSE 0 END
     WHERE a.Company = v_company AND a.RecNo = v_recno;
    RETURN v_recno;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_SaveDefineAutoDoc(jsonb, integer, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_SaveDefineAutoDoc(jsonb, integer, bigint) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_SaveDefineAutoDoc IS
    'Saves an automatic document setting; returns its RecNo. Called by the automatic document settings window.';
