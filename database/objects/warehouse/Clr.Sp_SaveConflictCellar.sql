-- Settles a counted tag (right 1293): the rows whose final count differs from the book stock at the period's
-- date go into a surplus document (1012) or a shortage document (1133), both saved through the warehouse
-- save in the user's name (its kind, warehouse and row checks apply), confirmed, marked as the system's and
-- recorded on the tag, all in the caller's transaction, under the tag's lock; a tag already settled is
-- refused, so one count is never settled twice. A row counted in one unit is compared in that unit; one
-- counted in both is compared in the main unit, the second-unit count converted by the item's factors.
-- Returns the two documents' RecNo (0 for one not needed); with no difference the tag becomes 2.
DROP FUNCTION IF EXISTS Clr.Sp_SaveConflictCellar(integer, integer, integer, text, integer);
CREATE FUNCTION Clr.Sp_SaveConflictCellar(p_header integer, p_cost_center integer, p_project integer, p_date text,
                                          p_company integer DEFAULT NULL, OUT RNExcess integer, OUT RNLack integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_company integer := v_actor.Company;
    v_tag record;
    v_name text;
    v_lines jsonb;
    v_kind integer;
    v_recno integer;
    v_excess integer := 0;
    v_lack integer := 0;
BEGIN
    PERFORM Clr.SP_RequireRight(1293);
    v_tag := Clr.Fun_LockedTag(v_company, p_header);
    SELECT c.NameCellar INTO v_name FROM Tbl_Clr_DefineCellar c WHERE c.Company = v_company AND c.RecNo = v_tag.RNCellar;
    IF coalesce(v_tag.Status, 0) <> 0 THEN
        RAISE EXCEPTION 'اسناد انبارگردانی این تگ قبلا صادر شده است.' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM Clr.SP_CheckCountDate(v_company, v_tag.FiscalYear, p_date);
    FOR n IN 1 .. coalesce(v_tag.Count, 1) LOOP
        IF Clr.Fun_CountIncomplete(v_company, p_header, n) THEN
            RAISE EXCEPTION '%', CASE n WHEN 1 THEN 'شمارش اول تکمیل نشده است.' WHEN 2 THEN 'شمارش دوم تکمیل نشده است.'
                                        ELSE 'شمارش سوم تکمیل نشده است.' END USING ERRCODE = 'check_violation';
        END IF;
    END LOOP;
    IF NOT EXISTS (SELECT 1 FROM Tbl_Clr_DetailSupplyTag d WHERE d.Company = v_company AND d.RefRecNo = p_header
                      AND d.Tag > 0) THEN
        RAISE EXCEPTION 'هیچ رکوردی برای صدور سند وجود ندارد.' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument d WHERE d.Company = v_company AND d.IndexDocument = 1160
                  AND d.RNCellar = v_tag.RNCellar AND d.FiscalYear = v_tag.FiscalYear) THEN
        RAISE EXCEPTION '%', 'در سال مالی جاری انبار "' || v_name || '" بسته شده است.' USING ERRCODE = 'check_violation';
    END IF;
    -- The surplus kind's settings ask for the documents' cost centre and activity (both documents take them).
    IF EXISTS (SELECT 1 FROM Tbl_Clr_SetupDocuments s WHERE s.Company = v_company AND s.IndexKind = 1012
                  AND coalesce(s.CostCenter, 0) <> 0) AND coalesce(p_cost_center, 0) <= 0 THEN
        RAISE EXCEPTION 'مرکز مسئولیت انتخاب نشده' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Clr_SetupDocuments s WHERE s.Company = v_company AND s.IndexKind = 1012
                  AND coalesce(s.Project, 0) <> 0) AND coalesce(p_project, 0) <= 0 THEN
        RAISE EXCEPTION 'فعالیت انتخاب نشده' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM Clr.SP_CheckCountDocumentsConfirmed(v_company, v_tag.RNCellar, v_tag.FiscalYear, v_tag.DatePeriod);
    IF EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument d WHERE d.Company = v_company AND d.RNCellar = v_tag.RNCellar
                  AND d.FiscalYear = v_tag.FiscalYear AND d.IndexDocument BETWEEN 1081 AND 1159
                  AND d.DocumentDate > v_tag.DatePeriod) THEN
        RAISE EXCEPTION 'به دلیل وجود حواله انبار  امکان صدر سند وجود ندارد' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Clr_DetailSupplyTag d
                 JOIN Tbl_Clr_GroupObject o ON o.Company = d.Company AND o.RNObject = d.RNObject
                 JOIN Clr.Tbl_DefineGroupObjectSpec g ON g.Company = o.Company AND g.RNGroup = o.RNGroup
                WHERE d.Company = v_company AND d.RefRecNo = p_header AND d.Tag > 0
                  AND g.SpecType = 2 AND g.ControlStock = 1
                  AND NOT EXISTS (SELECT 1 FROM Clr.Tbl_DetailDocumentSpecial x
                                   WHERE x.Company = d.Company AND x.TagSystem = 4 AND x.RefDRecNoTag = d.DRecNo)) THEN
        RAISE EXCEPTION 'کالا های ویژگی دار نمیتوانند بدون ویژگی  سند صادر شود' USING ERRCODE = 'check_violation';
    END IF;

    -- Each row's difference, in the unit it was counted in.
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Clr_Conflict (Kind integer, RNObject integer, RNScruple integer,
        Value numeric, SerialObject text, Row integer) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_Conflict');
    TRUNCATE pg_temp.Tmp_Clr_Conflict;
    INSERT INTO pg_temp.Tmp_Clr_Conflict
    SELECT CASE WHEN x.Diff > 0 THEN 1012 ELSE 1133 END, x.RNObject, x.Scruple, abs(x.Diff), x.SerialObject,
           row_number() OVER (ORDER BY x.Tag, x.DRecNo)
      FROM (SELECT d.DRecNo, d.Tag, d.RNObject, d.SerialObject,
                   CASE WHEN r.ForFinal = 0 OR coalesce(o.RNSecScruple, 0) = 0 THEN o.RNScruple
                        WHEN r.PriFinal = 0 THEN o.RNSecScruple ELSE o.RNScruple END AS Scruple,
                   CASE WHEN r.ForFinal = 0 OR coalesce(o.RNSecScruple, 0) = 0 THEN r.PriFinal - r.PriStock
                        WHEN r.PriFinal = 0 THEN r.ForFinal - r.ForStock
                        ELSE round(r.PriFinal + r.ForFinal * coalesce(nullif(o.Each, 0), 1)
                                   / coalesce(nullif(o.Equal, 0), 1), 3) - r.PriStock END AS Diff
              FROM Clr.Fun_TagCountRows(v_company, p_header, 1) r
              JOIN Tbl_Clr_DetailSupplyTag d ON d.Company = v_company AND d.DRecNo = r.DRecNo
              JOIN Tbl_Clr_DefineObject o ON o.Company = v_company AND o.RecNo = d.RNObject) x
     WHERE x.Diff <> 0;

    FOREACH v_kind IN ARRAY ARRAY[1012, 1133] LOOP
        SELECT jsonb_agg(jsonb_build_object('RNObject', c.RNObject, 'RNScruple', c.RNScruple, 'Value', c.Value,
                                            'SerialObject', c.SerialObject, 'RNPhysical', v_tag.RNPhysical,
                                            'Des', 'سند انبارگردانی') ORDER BY c.Row)
          INTO v_lines FROM pg_temp.Tmp_Clr_Conflict c WHERE c.Kind = v_kind;
        v_recno := Clr.SP_SaveCountDocument(v_company, v_actor.UserID, v_kind, v_tag.FiscalYear, v_tag.RNCellar,
                                            p_date, p_cost_center, p_project, 'سند انبارگردانی', v_lines);
        IF v_kind = 1012 THEN
            v_excess := v_recno;
        ELSE
            v_lack := v_recno;
        END IF;
    END LOOP;
    UPDATE Tbl_Clr_HeadSupplyTag t
       SET Status = CASE WHEN v_excess > 0 OR v_lack > 0 THEN 1 ELSE 2 END, RNExcess = v_excess, RNLack = v_lack
     WHERE t.Company = v_company AND t.RecNo = p_header;
    RNExcess := v_excess;
    RNLack := v_lack;
END $$;
REVOKE ALL ON FUNCTION Clr.Sp_SaveConflictCellar(integer, integer, integer, text, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Sp_SaveConflictCellar(integer, integer, integer, text, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.Sp_SaveConflictCellar IS
    'Issues the surplus and shortage documents of a counted tag. Called by the count sheet.';
