-- The warehouse and document-kind pairs a quantity confirmation or its reversal works on, from the window's
-- ticks ([{"RNCellar": .., "IndexDocument": ..}, ...]), after the checks that hold for both: the right of the
-- action, a run date of the fiscal year's calendar, something ticked, kinds the user may read, and the
-- user's warehouse flag of the action (ConfValue or NotConfValue) for every ticked warehouse.
CREATE OR REPLACE FUNCTION Clr.Fun_ConfirmPairs(p_company integer, p_user integer, p_right integer, p_flag text,
                                                p_date text, p_pairs jsonb)
RETURNS TABLE (RNCellar integer, IndexDocument integer) LANGUAGE plpgsql SECURITY DEFINER
SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_bad record;
BEGIN
    PERFORM Clr.SP_RequireRight(p_right);
    IF p_date IS NULL OR NOT dbo.Fun_Main_ValidSolarDate(p_date) THEN
        RAISE EXCEPTION 'تاريخ اجرا نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
    END IF;
    CREATE TEMP TABLE IF NOT EXISTS Tmp_ConfirmPairs (RNCellar integer, IndexDocument integer) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_ConfirmPairs');
    DELETE FROM Tmp_ConfirmPairs;
    INSERT INTO Tmp_ConfirmPairs
    SELECT DISTINCT (e ->> 'RNCellar')::integer, (e ->> 'IndexDocument')::integer
      FROM jsonb_array_elements(CASE WHEN jsonb_typeof(p_pairs) = 'array' THEN p_pairs ELSE '[]' END) e
     WHERE (e ->> 'IndexDocument')::integer <= 1160;
    IF NOT EXISTS (SELECT 1 FROM Tmp_ConfirmPairs) THEN
        RAISE EXCEPTION 'هیچ سندی انتخاب نشده است.' USING ERRCODE = 'check_violation';
    END IF;
    IF p_user <> 0 AND EXISTS (SELECT 1 FROM Tmp_ConfirmPairs t WHERE NOT t.IndexDocument = ANY (Clr.Fun_ReadableKinds())) THEN
        RAISE EXCEPTION 'کاربر اجازه اين عمل را ندارد' USING ERRCODE = 'insufficient_privilege';
    END IF;
    SELECT c.CodeCellar, c.NameCellar INTO v_bad
      FROM (SELECT DISTINCT t.RNCellar FROM Tmp_ConfirmPairs t) t
      LEFT JOIN Tbl_Clr_DefineCellar c ON c.Company = p_company AND c.RecNo = t.RNCellar
     WHERE p_user <> 0 AND NOT EXISTS (SELECT 1 FROM Clr.Fun_UserCellars(p_flag) u WHERE u.RecNo = t.RNCellar)
     ORDER BY c.CodeCellar LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION '%', CASE WHEN p_flag = 'ConfValue' THEN 'کاربر اجازه تایید انبار "' ELSE 'کاربر اجازه برگشت از تایید انبار "' END
                             || coalesce(v_bad.CodeCellar, '') || ' ' || coalesce(v_bad.NameCellar, '') || '" را ندارد.'
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN QUERY SELECT t.RNCellar, t.IndexDocument FROM Tmp_ConfirmPairs t;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_ConfirmPairs(integer, integer, integer, text, text, jsonb) FROM PUBLIC;
COMMENT ON FUNCTION Clr.Fun_ConfirmPairs IS
    'The checked warehouse and kind pairs of a quantity confirmation. Called by Clr.SP_ConfirmValue and Clr.SP_CancelConfirmValue.';
