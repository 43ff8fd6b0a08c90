-- Matches the given lines of the user's decomposition rows with each other under one new relation, in
-- the order given: the open debits of all of them are set against the open credits line by line, and the
-- open credits against the open debits, until one side is used up; what is left stays open on the larger
-- side in the last lines. Only open parts are matched, so no line is matched beyond its amount. Returns
-- the relation number, 0 when nothing could be matched.
CREATE OR REPLACE FUNCTION dbo.SP_Acc_AddRelation(p_company integer, p_lines integer[])
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer;
    v_no integer := 0;
    v_debtor numeric;
    v_creditor numeric;
    v_ref_debtor numeric;
    v_ref_creditor numeric;
    r record;
BEGIN
    PERFORM dbo.Fun_Acc_DecompositionNumber(p_company, 0);
    v_user := COALESCE(Main.Fun_SessionUserID(p_company), 0);
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Acc_Relation (Pos bigint, DRecNo integer, Debtor numeric, Creditor numeric)
        ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Acc_Relation');
    DELETE FROM Tmp_Acc_Relation;
    INSERT INTO Tmp_Acc_Relation
    SELECT s.Pos, v.DRecNo, greatest(v.Debtor_Remain, 0), greatest(v.Creditor_Remain, 0)
      FROM (SELECT l.DRecNo, min(l.Pos) AS Pos FROM unnest(p_lines) WITH ORDINALITY AS l(DRecNo, Pos)
             GROUP BY l.DRecNo) s
      JOIN View_Acc_TempDecomposition v ON v.Company = p_company AND v.UserID = v_user AND v.DRecNo = s.DRecNo
       AND NOT v.GroupLedger;
    SELECT COALESCE(sum(t.Debtor), 0), COALESCE(sum(t.Creditor), 0) INTO v_debtor, v_creditor
      FROM Tmp_Acc_Relation t;
    FOR r IN SELECT * FROM Tmp_Acc_Relation t ORDER BY t.Pos LOOP
        v_ref_creditor := least(r.Creditor, v_debtor);
        v_debtor := v_debtor - v_ref_creditor;
        v_ref_debtor := least(r.Debtor, v_creditor);
        v_creditor := v_creditor - v_ref_debtor;
        IF v_ref_creditor > 0 OR v_ref_debtor > 0 THEN
            IF v_no = 0 THEN
                v_no := dbo.Fun_Acc_DecompositionNumber(p_company, 1);
            END IF;
            INSERT INTO Tbl_Acc_Decomposition (Company, DRecNo, RelationNo, RefDebtor, RefCreditor)
            VALUES (p_company, r.DRecNo, v_no, v_ref_debtor, v_ref_creditor);
        END IF;
    END LOOP;
    RETURN v_no;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Acc_AddRelation(integer, integer[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Acc_AddRelation(integer, integer[]) TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Acc_AddRelation IS
    'Matches the chosen decomposition lines under one new relation. Called by the balance decomposition window (manual match).';
