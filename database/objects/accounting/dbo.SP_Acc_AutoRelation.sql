-- Automatic matching of the user's decomposition rows: each debit line without a relation and with
-- nothing open on its credit side is paired, in list order, with the first other line whose open credit
-- equals its open debit and that agrees with it on the chosen criteria (date, description, follow-up date,
-- follow-up number). Only lines with an open amount are paired, a line never with itself, and a credit
-- line at most once a run; each pair gets a relation of its own. Returns the number of pairs.
CREATE OR REPLACE FUNCTION dbo.SP_Acc_AutoRelation(p_company integer, p_same_date boolean, p_same_des boolean,
                                                   p_same_date_detection boolean,
                                                   p_same_no_detection boolean)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer;
    v_pairs integer := 0;
    v_no integer;
    v_found integer;
    r record;
BEGIN
    PERFORM dbo.Fun_Acc_DecompositionNumber(p_company, 0);
    v_user := COALESCE(Main.Fun_SessionUserID(p_company), 0);
    DROP TABLE IF EXISTS Tmp_Acc_AutoRelation;
    CREATE TEMP TABLE Tmp_Acc_AutoRelation ON COMMIT DROP AS
    SELECT row_number() OVER (ORDER BY v.DocumentDate, v.DaysNo, v.AutoNumber) AS Pos, v.DRecNo, v.DocumentDate,
           v.Des, v.DateDetection, v.NoDetection, v.RelationNo, v.Debtor_Remain, v.Creditor_Remain,
           false AS Used
      FROM View_Acc_TempDecomposition v
     WHERE v.Company = p_company AND v.UserID = v_user AND NOT v.GroupLedger;
    CREATE INDEX ON Tmp_Acc_AutoRelation (Creditor_Remain, Pos);
    ANALYZE Tmp_Acc_AutoRelation;
    FOR r IN SELECT * FROM Tmp_Acc_AutoRelation t
              WHERE t.RelationNo = 0 AND t.Creditor_Remain = 0 AND t.Debtor_Remain > 0 ORDER BY t.Pos LOOP
        SELECT s.DRecNo INTO v_found
          FROM Tmp_Acc_AutoRelation s
         WHERE s.Creditor_Remain = r.Debtor_Remain AND NOT s.Used AND s.DRecNo <> r.DRecNo
           AND (NOT p_same_date OR s.DocumentDate IS NOT DISTINCT FROM r.DocumentDate)
           AND (NOT p_same_des OR s.Des IS NOT DISTINCT FROM r.Des)
           AND (NOT p_same_date_detection OR s.DateDetection IS NOT DISTINCT FROM r.DateDetection)
           AND (NOT p_same_no_detection OR s.NoDetection IS NOT DISTINCT FROM r.NoDetection)
         ORDER BY s.Pos
         LIMIT 1;
        IF FOUND THEN
            v_no := dbo.Fun_Acc_DecompositionNumber(p_company, 1);
            INSERT INTO Tbl_Acc_Decomposition (Company, DRecNo, RelationNo, RefDebtor, RefCreditor)
            VALUES (p_company, r.DRecNo, v_no, r.Debtor_Remain, 0), (p_company, v_found, v_no, 0, r.Debtor_Remain);
            UPDATE Tmp_Acc_AutoRelation t SET Used = true WHERE t.DRecNo = v_found;
            v_pairs := v_pairs + 1;
        END IF;
    END LOOP;
    DROP TABLE Tmp_Acc_AutoRelation;
    RETURN v_pairs;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Acc_AutoRelation(integer, boolean, boolean, boolean, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Acc_AutoRelation(integer, boolean, boolean, boolean, boolean) TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Acc_AutoRelation IS
    'Pairs equal open debit and credit lines of the user''s decomposition rows, a relation per pair. Called by the balance decomposition window (automatic match).';
