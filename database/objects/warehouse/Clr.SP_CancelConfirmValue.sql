-- Takes back the quantity confirmation of the ticked warehouses and document kinds of a fiscal year from a run
-- date on, in one transaction (right 1269 and each warehouse's NotConfValue flag), after the checks: nothing
-- of the next year confirmed, no closing document of the year, nothing from the date priced or posted, no
-- item driven below zero by the removal of the system's stock-count documents. Confirmed rows of
-- automatically priced documents, and rows of documents priced by hand that have no stock-card row, become
-- temporary (not one a sale document of the year was made from); their headers follow with no confirmer; the system's count
-- documents (surplus 1012, shortage 1133) of the ticked warehouses from the date go, with their kinds' delete
-- right, and their tags are free again. Returns the number of rows taken back.
CREATE OR REPLACE FUNCTION Clr.SP_CancelConfirmValue(p_date text, p_fiscal text, p_pairs jsonb,
                                                     p_company integer DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_end text;
    v_bad record;
    v_count integer;
BEGIN
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Pairs (RNCellar integer, IndexDocument integer) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Pairs');
    DELETE FROM Tmp_Pairs;
    INSERT INTO Tmp_Pairs SELECT * FROM Clr.Fun_ConfirmPairs(v_actor.Company, v_actor.UserID, 1269, 'NotConfValue',
                                                             p_date, p_pairs);
    SELECT f.EndFiscalYear INTO v_end FROM Tbl_Main_DefineFiscalYear f
     WHERE f.Company = v_actor.Company AND f.StartFiscalYear = p_fiscal;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'سال مالی نامعتبر است' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument h
                 JOIN Tmp_Pairs t ON t.RNCellar = h.RNCellar AND t.IndexDocument = h.IndexDocument
                 JOIN Tbl_Clr_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
                WHERE h.Company = v_actor.Company AND h.DocumentDate COLLATE "C" > v_end COLLATE "C"
                  AND h.IndexDocument BETWEEN 1121 AND 1160 AND d.DIndexState >= 2) THEN
        RAISE EXCEPTION 'تعدادی از اسناد سال بعد تایید شده است.' USING ERRCODE = 'check_violation';
    END IF;
    SELECT c.CodeCellar, c.NameCellar INTO v_bad
      FROM Tbl_Clr_HeadDocument h JOIN Tbl_Clr_DefineCellar c ON c.Company = h.Company AND c.RecNo = h.RNCellar
     WHERE h.Company = v_actor.Company AND h.FiscalYear = p_fiscal AND h.IndexDocument = 1160
       AND h.RNCellar IN (SELECT t.RNCellar FROM Tmp_Pairs t)
     ORDER BY c.CodeCellar LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION '%', 'برای انبار "' || v_bad.CodeCellar || ' ' || v_bad.NameCellar || '" سند پایان دوره صادر شده است.'
            USING ERRCODE = 'check_violation';
    END IF;
    SELECT k.NameKind, h.DocumentDate INTO v_bad
      FROM Tbl_Clr_HeadDocument h
      JOIN Tmp_Pairs t ON t.RNCellar = h.RNCellar AND t.IndexDocument = h.IndexDocument
      JOIN Tbl_Clr_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
      LEFT JOIN Tbl_Clr_SetupDocuments k ON k.Company = h.Company AND k.IndexKind = d.DIndexDocument
     WHERE h.Company = v_actor.Company AND h.FiscalYear = p_fiscal AND h.DocumentDate COLLATE "C" >= p_date COLLATE "C"
       AND h.IndexDocument BETWEEN 1081 AND 1160 AND d.DIndexState >= 3
     ORDER BY h.DocumentDate COLLATE "C" DESC LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION '%', ' برای اسناد  "' || coalesce(v_bad.NameKind, '') || '" در تاریخ ' || v_bad.DocumentDate
                             || ' سند حسابداری صادر شده است یا قیمت گذاری شده است.' USING ERRCODE = 'check_violation';
    END IF;

    -- The system's count documents of the ticked count kinds' warehouses from the date, and the balances
    -- of the year without them.
    CREATE TEMP TABLE IF NOT EXISTS Tmp_CountDocs (RecNo integer PRIMARY KEY) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_CountDocs');
    DELETE FROM Tmp_CountDocs;
    INSERT INTO Tmp_CountDocs
    SELECT h.RecNo FROM Tbl_Clr_HeadDocument h
     WHERE h.Company = v_actor.Company AND h.FiscalYear = p_fiscal AND h.IndexDocument IN (1012, 1133)
       AND coalesce(h.System, 0) = 1 AND h.DocumentDate COLLATE "C" >= p_date COLLATE "C"
       AND h.RNCellar IN (SELECT t.RNCellar FROM Tmp_Pairs t WHERE t.IndexDocument IN (1012, 1133))
     ORDER BY h.RecNo FOR UPDATE;
    IF EXISTS (SELECT 1 FROM Tmp_CountDocs) THEN
        SELECT o.NameObject, b.Pri, b.For_ INTO v_bad
          FROM (SELECT d.DRNCellar, d.RNObject,
                       round(sum(d.PriValue * Clr.Fun_KindDirection(d.DIndexDocument)), 2) AS Pri,
                       round(sum(coalesce(d.ForValue, 0) * Clr.Fun_KindDirection(d.DIndexDocument)), 2) AS For_
                  FROM Tbl_Clr_DetailDocument d
                  JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
                 WHERE d.Company = v_actor.Company AND h.FiscalYear = p_fiscal
                   AND d.DRNCellar IN (SELECT t.RNCellar FROM Tmp_Pairs t WHERE t.IndexDocument IN (1012, 1133))
                   AND NOT EXISTS (SELECT 1 FROM Tmp_CountDocs x WHERE x.RecNo = h.RecNo)
                 GROUP BY d.DRNCellar, d.RNObject) b
          LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = v_actor.Company AND o.RecNo = b.RNObject
         WHERE b.Pri < 0 OR b.For_ < 0
         ORDER BY o.CodeObject LIMIT 1;
        IF FOUND THEN
            RAISE EXCEPTION '%', 'با حذف اسناد انبارگردانی بعد از تاریخ ''' || p_date || ''' کالای ' || coalesce(v_bad.NameObject, '')
                                 || ' دارای مانده منفی می شود : مانده واحد اصلی ' || trim_scale(v_bad.Pri)
                                 || ' مانده واحد فرعی :' || trim_scale(v_bad.For_) USING ERRCODE = 'check_violation';
        END IF;
    END IF;

    CREATE TEMP TABLE IF NOT EXISTS Tmp_Heads (RecNo integer PRIMARY KEY) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Heads');
    DELETE FROM Tmp_Heads;
    INSERT INTO Tmp_Heads
    SELECT h.RecNo FROM Tbl_Clr_HeadDocument h
      JOIN Tmp_Pairs t ON t.RNCellar = h.RNCellar AND t.IndexDocument = h.IndexDocument
     WHERE h.Company = v_actor.Company AND h.FiscalYear = p_fiscal AND h.DocumentDate COLLATE "C" >= p_date COLLATE "C"
       AND NOT EXISTS (SELECT 1 FROM Tmp_CountDocs x WHERE x.RecNo = h.RecNo)
     ORDER BY h.RecNo FOR UPDATE OF h;
    PERFORM Clr.SP_DeleteCountDocuments(v_actor.Company, ARRAY(SELECT x.RecNo FROM Tmp_CountDocs x ORDER BY x.RecNo));
    PERFORM Main.SP_SwitchRule('Clr.CancelConfirm', true);
    UPDATE Tbl_Clr_DetailDocument d SET DIndexState = 1
      FROM Tmp_Heads x, Tbl_Clr_HeadDocument h
     WHERE h.Company = v_actor.Company AND h.RecNo = x.RecNo AND d.Company = h.Company AND d.RefRecNo = h.RecNo
       AND ((coalesce(h.AutoPrice, 0) = 1 AND d.DIndexState = 2)
            OR (coalesce(h.AutoPrice, 0) = 0 AND d.DIndexState > 1
                AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_CardexObject c WHERE c.Company = d.Company AND c.RefDRecNo = d.DRecNo)))
       -- A row a sale document of the year was made from stays confirmed.
       AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_DetailDocument s
                         JOIN Sal.Tbl_HeadDocument sh ON sh.Company = s.Company AND sh.RecNo = s.RefRecNo
                        WHERE s.Company = d.Company AND s.RecNoAdvert = d.DRecNo AND s.IndexAdvert <= 1160
                          AND sh.FiscalYear = p_fiscal);
    GET DIAGNOSTICS v_count = ROW_COUNT;
    UPDATE Tbl_Clr_HeadDocument h SET IndexState = 1, SeconderID = 0
      FROM Tmp_Heads x
     WHERE h.Company = v_actor.Company AND h.RecNo = x.RecNo
       AND EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d
                    WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo AND d.DIndexState = 1);
    PERFORM Main.SP_SwitchRule('Clr.CancelConfirm', false);
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_CancelConfirmValue(text, text, jsonb, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_CancelConfirmValue(text, text, jsonb, integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.SP_CancelConfirmValue IS
    'Takes back the quantity confirmation of ticked warehouses and kinds from a date, with the system''s count documents, in one transaction. Called by TForm_Clr_ConfirmValue.';
