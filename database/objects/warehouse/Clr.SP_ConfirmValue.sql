-- Confirms the quantities of the ticked warehouses and document kinds of the session's fiscal year up to a
-- run date, in one transaction (right 1268 and each warehouse's ConfValue flag): every temporary row becomes
-- priced (3) when its price rows add up to anything but 0, else confirmed (2); each temporary header becomes
-- 2 while one of its rows is 2, else 3, with the user as confirmer. The headers are locked first, in key
-- order. Returns the number of rows confirmed.
CREATE OR REPLACE FUNCTION Clr.SP_ConfirmValue(p_date text, p_fiscal text, p_pairs jsonb, p_company integer DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_count integer;
BEGIN
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Pairs (RNCellar integer, IndexDocument integer) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Pairs');
    DELETE FROM Tmp_Pairs;
    INSERT INTO Tmp_Pairs SELECT * FROM Clr.Fun_ConfirmPairs(v_actor.Company, v_actor.UserID, 1268, 'ConfValue',
                                                             p_date, p_pairs);
    IF NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineFiscalYear f WHERE f.Company = v_actor.Company AND f.StartFiscalYear = p_fiscal) THEN
        RAISE EXCEPTION 'سال مالی نامعتبر است' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument h
                 JOIN Tmp_Pairs t ON t.RNCellar = h.RNCellar AND t.IndexDocument = h.IndexDocument
                 JOIN Tbl_Clr_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
                WHERE h.Company = v_actor.Company AND h.DocumentDate COLLATE "C" < p_fiscal COLLATE "C"
                  AND d.DIndexState < 2) THEN
        RAISE EXCEPTION 'تمامی اسناد سال قبل تایید نشده است.' USING ERRCODE = 'check_violation';
    END IF;
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Heads (RecNo integer PRIMARY KEY) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Heads');
    DELETE FROM Tmp_Heads;
    INSERT INTO Tmp_Heads
    SELECT h.RecNo FROM Tbl_Clr_HeadDocument h
      JOIN Tmp_Pairs t ON t.RNCellar = h.RNCellar AND t.IndexDocument = h.IndexDocument
     WHERE h.Company = v_actor.Company AND h.FiscalYear = p_fiscal AND h.DocumentDate COLLATE "C" <= p_date COLLATE "C"
     ORDER BY h.RecNo FOR UPDATE OF h;
    UPDATE Tbl_Clr_DetailDocument d
       SET DIndexState = CASE WHEN coalesce((SELECT sum(p.Tot) FROM Tbl_Clr_DetailPrice p
                                              WHERE p.Company = d.Company AND p.RefRecNo = d.DRecNo), 0) <> 0
                              THEN 3 ELSE 2 END
      FROM Tmp_Heads x
     WHERE d.Company = v_actor.Company AND d.RefRecNo = x.RecNo AND d.DIndexState = 1;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    UPDATE Tbl_Clr_HeadDocument h
       SET IndexState = CASE WHEN EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d
                                           WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo AND d.DIndexState = 2)
                             THEN 2 ELSE 3 END,
           SeconderID = v_actor.UserID
      FROM Tmp_Heads x
     WHERE h.Company = v_actor.Company AND h.RecNo = x.RecNo AND h.IndexState = 1;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_ConfirmValue(text, text, jsonb, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_ConfirmValue(text, text, jsonb, integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.SP_ConfirmValue IS
    'Confirms the quantities of ticked warehouses and kinds up to a date, in one transaction. Called by TForm_Clr_ConfirmValue.';
