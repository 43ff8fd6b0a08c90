-- Builds the voucher lines of the chosen payroll documents for the session user, in one transaction.
-- p_documents: a jsonb array of {Kind, Year, Month, PayDate, BehoofCode, FiatValue} as the voucher list
-- gives them (dbo.SP_GetDocumentsForSendToAccountancy). Needs right 734 and the session's own company. The
-- documents are held against other sessions (Tbl_Fee_TempAccountingSimultaneous): the session's own
-- earlier holds and those of sessions gone are released first, and a document another live session holds
-- refuses the run ("سند حقوق در جای دیگر درحال صدور به حسابداری می باشد"); a document with no unposted row
-- refuses it too. Lines come from dbo.SP_Fee_DocumentAccounting (kind 1) and dbo.SP_Fee_DocumentLines;
-- then each line keeps the person's detail account only when its Moein asks for persons ({2}), the cost
-- centre and activity only when it asks for them ({4}, {5}), and is marked in error for a missing Moein or
-- for what its Moein asks and it lacks; a tax line whose Moein asks for companies ({3}) has, with the
-- setting Fee_Acc_Tax, the company account of the person's tax office (item 285 of the latest personnel
-- record, Tbl_Fee_DefineArmTax.Acc_RNCompany) as its detail account instead; a negative amount goes to the
-- other side; with p_merge lines alike in Moein, detail (person or company), cost centre, activity and side
-- become one (the latest description). Result: the totals.
DROP FUNCTION IF EXISTS dbo.SP_Fee_BuildPosting(integer, varchar, jsonb, boolean);
CREATE FUNCTION dbo.SP_Fee_BuildPosting(p_company integer, p_fiscalyear varchar, p_documents jsonb,
                                        p_merge boolean DEFAULT true)
RETURNS TABLE (SumDebtor numeric, SumCreditor numeric)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_actor record := Clr.Fun_PostingActor(p_company);
    v_c integer;
    v_end varchar;
    v_doc record;
    v_taxoffice boolean;
BEGIN
    PERFORM Clr.SP_RequireRight(734);
    v_c := v_actor.Company;
    SELECT y.EndFiscalYear INTO v_end FROM Tbl_Main_DefineFiscalYear y
     WHERE y.Company = v_c AND y.StartFiscalYear = p_fiscalyear;
    IF v_end IS NULL THEN
        RAISE EXCEPTION 'سال مالی نامعتبر است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    v_taxoffice := coalesce((SELECT s.Fee_Acc_Tax FROM Main.Tbl_SystemManager s WHERE s.Company = v_c), 0) = 1;
    PERFORM Acc.SP_ReleaseHolds('Tbl_Fee_TempAccountingSimultaneous', v_c, v_actor.UserID);
    DELETE FROM Tbl_Fee_TempAccounting t WHERE t.Company = v_c AND t.UserID = v_actor.UserID;

    DROP TABLE IF EXISTS pg_temp.Tmp_Fee_Chosen;
    CREATE TEMP TABLE Tmp_Fee_Chosen ON COMMIT DROP AS
    SELECT DISTINCT d."Kind"::smallint AS Kind, d."Year"::smallint AS Year, d."Month"::smallint AS Month,
           coalesce(d."PayDate", '')::varchar AS PayDate, coalesce(d."BehoofCode", 0) AS BehoofCode,
           coalesce(nullif(d."FiatValue", ''), '0')::varchar AS FiatValue
      FROM jsonb_to_recordset(coalesce(p_documents, '[]'::jsonb))
           AS d("Kind" integer, "Year" integer, "Month" integer, "PayDate" text, "BehoofCode" integer, "FiatValue" text);
    -- Writers of the documents' rows hold this lock shared (dbo.Fun_Fee_PostingHeld): the build waits for
    -- their commits and reads what they stored, and a write after the hold sees it.
    PERFORM pg_advisory_xact_lock(hashtext('Tbl_Fee_TempAccountingSimultaneous'), v_c);
    IF NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Fee_Chosen) THEN
        RAISE EXCEPTION 'هیچ رکوردی برای صدور سند وجود ندارد.' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Fee_Chosen c
                WHERE NOT EXISTS (SELECT 1 FROM dbo.Fun_Fee_PayrollRows(v_c, p_fiscalyear, v_end) r
                                   WHERE r.Kind = c.Kind AND r.Year = c.Year AND r.Month = c.Month
                                     AND r.PayDate = c.PayDate AND r.BehoofCode = c.BehoofCode
                                     AND r.FiatValue = c.FiatValue AND r.AdvertNo = 0)) THEN
        RAISE EXCEPTION 'اسناد انتخابی وضعیت صدور سند را ندارند' USING ERRCODE = 'check_violation';
    END IF;
    BEGIN
        INSERT INTO Tbl_Fee_TempAccountingSimultaneous (Company, DocumentType, Year, Month, PayDate, BehoofCode,
                                                        FiatValue, IndexKind, UserID, Pid)
        SELECT v_c, c.Kind, c.Year, c.Month, c.PayDate, c.BehoofCode, c.FiatValue,
               CASE WHEN c.Kind IN (5, 7) THEN 1 ELSE 0 END, v_actor.UserID, pg_backend_pid()
          FROM pg_temp.Tmp_Fee_Chosen c;
    EXCEPTION WHEN unique_violation THEN
        RAISE EXCEPTION 'سند حقوق در جای دیگر درحال صدور به حسابداری می باشد' USING ERRCODE = 'lock_not_available';
    END;

    DROP TABLE IF EXISTS pg_temp.Tmp_Fee_Lines;
    CREATE TEMP TABLE Tmp_Fee_Lines (Ord bigserial, PersonelCode varchar, Debit boolean, Amount numeric,
                                     RNMoein integer, CC integer, CCGroup integer, Prj integer, PrjGroup integer,
                                     Des text, TaxLine boolean) ON COMMIT DROP;
    FOR v_doc IN SELECT * FROM pg_temp.Tmp_Fee_Chosen c ORDER BY c.Kind, c.Year, c.Month, c.PayDate, c.BehoofCode,
                                                                c.FiatValue LOOP
        IF v_doc.Kind = 1 THEN
            PERFORM dbo.SP_Fee_DocumentAccounting(v_actor.UserID, v_doc.Year, v_doc.Month, v_doc.FiatValue, v_c);
        ELSE
            PERFORM dbo.SP_Fee_DocumentLines(v_c, v_doc.Kind, v_doc.Year, v_doc.Month, v_doc.PayDate,
                                             v_doc.BehoofCode, v_doc.FiatValue, p_fiscalyear, v_end);
        END IF;
    END LOOP;

    INSERT INTO Tbl_Fee_TempAccounting (Company, UserID, RNMoein, CodeMoein, RNPersona, RNCompany, CodeFormal, RNCostCenter,
                                        CodeCostCenter, RNProject, CodeProject, RNGroupFormal, RNGroupCostFormal,
                                        RNGroupProjectFormal, Des, Debtor, Creditor, Error, DesError)
    WITH k AS (
        SELECT l.*, m.CodeMoein, coalesce(m.Formal, '') AS Formal, a.RecNo AS Persona, a.CodePersona, p.RNGroupFormal,
               (l.Debit = (l.Amount > 0)) AS DebitSide, abs(l.Amount) AS Value,
               l.TaxLine AND v_taxoffice AND strpos(coalesce(m.Formal, ''), '{3}') > 0 AS OfficeDetail
          FROM pg_temp.Tmp_Fee_Lines l
          LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = v_c AND m.RecNo = l.RNMoein
          LEFT JOIN Tbl_Fee_DefinePersonel p ON p.Company = v_c AND p.PersonelCode = l.PersonelCode
          LEFT JOIN Tbl_Acc_DefinePersona a ON a.Company = v_c AND a.RecNo = p.RNFormal
         WHERE l.Amount <> 0),
    t AS (
        SELECT k.*, o.RNCompany, o.CodeCompany
          FROM k
          LEFT JOIN LATERAL (
              SELECT dc.RecNo AS RNCompany, dc.CodeCompany
                FROM (SELECT btrim(d.Data) AS Arm FROM Main.Tbl_FormsObjectData d
                       WHERE d.Company = v_c AND d.RefRecNo = k.PersonelCode AND d.RefBehoof = 285
                       ORDER BY d.RecGroup DESC LIMIT 1) f
                JOIN Tbl_Fee_DefineArmTax x ON x.Company = v_c AND x.CodeArm::text = f.Arm
                JOIN Tbl_Acc_DefineCompany dc ON dc.Company = v_c AND dc.RecNo = x.Acc_RNCompany) o ON k.OfficeDetail),
    w AS (
        SELECT k.Ord, k.RNMoein, k.CodeMoein, k.DebitSide, k.Value, k.Des,
               CASE WHEN k.OfficeDetail THEN k.RNCompany END AS RNCompany,
               CASE WHEN k.OfficeDetail THEN k.CodeCompany WHEN strpos(k.Formal, '{2}') > 0 THEN k.CodePersona END
                   AS CodeFormal,
               CASE WHEN strpos(k.Formal, '{2}') > 0 AND NOT k.OfficeDetail THEN k.Persona END AS Persona,
               CASE WHEN strpos(k.Formal, '{2}') > 0 AND NOT k.OfficeDetail THEN k.RNGroupFormal END AS GroupFormal,
               CASE WHEN strpos(k.Formal, '{4}') > 0 THEN k.CC END AS CC,
               CASE WHEN strpos(k.Formal, '{4}') > 0 THEN k.CCGroup END AS CCGroup,
               CASE WHEN strpos(k.Formal, '{5}') > 0 THEN k.Prj END AS Prj,
               CASE WHEN strpos(k.Formal, '{5}') > 0 THEN k.PrjGroup END AS PrjGroup,
               nullif(concat_ws('',
                   CASE WHEN k.CodeMoein IS NULL THEN 'عدم وجود معین ' END,
                   CASE WHEN strpos(k.Formal, '{2}') > 0 AND NOT k.OfficeDetail AND k.CodePersona IS NULL
                        OR k.OfficeDetail AND k.RNCompany IS NULL THEN 'عدم وجود تفضیلی ' END,
                   CASE WHEN strpos(k.Formal, '{4}') > 0 AND k.CC IS NULL THEN 'عدم وجود مرکز هزینه ' END,
                   CASE WHEN strpos(k.Formal, '{5}') > 0 AND k.Prj IS NULL THEN 'عدم وجود فعالیت ' END), '') AS Errors
          FROM t k),
    -- Grouped by hashing (an ordered aggregate would sort the lines by their texts under the collation):
    -- each group's latest description is its last line's.
    g AS (
        SELECT min(w.Ord) AS Ord, max(w.Ord) AS Last, w.RNMoein, w.CodeMoein, w.Persona, w.RNCompany, w.CodeFormal,
               w.GroupFormal, w.CC, w.CCGroup, w.Prj, w.PrjGroup, w.Errors,
               sum(CASE WHEN w.DebitSide THEN w.Value ELSE 0 END) AS Debtor,
               sum(CASE WHEN w.DebitSide THEN 0 ELSE w.Value END) AS Creditor
          FROM w
         GROUP BY CASE WHEN p_merge THEN 0 ELSE w.Ord END, w.RNMoein, w.CodeMoein, w.Persona, w.RNCompany, w.CodeFormal,
                  w.GroupFormal, w.CC, w.CCGroup, w.Prj, w.PrjGroup, w.Errors, w.DebitSide)
    SELECT v_c, v_actor.UserID, g.RNMoein, g.CodeMoein, g.Persona, g.RNCompany, g.CodeFormal, g.CC, c.CodeCostCenter,
           g.Prj, j.CodeProject, g.GroupFormal, g.CCGroup, g.PrjGroup, left(d.Des, 1000), dbo.Fun_Fee_RoundEven(g.Debtor),
           dbo.Fun_Fee_RoundEven(g.Creditor), CASE WHEN g.Errors IS NOT NULL THEN '*' END, g.Errors
      FROM g
      JOIN pg_temp.Tmp_Fee_Lines d ON d.Ord = g.Last
      LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = v_c AND c.RecNo = g.CC
      LEFT JOIN Tbl_Acc_DefineProject j ON j.Company = v_c AND j.RecNo = g.Prj
     ORDER BY g.Ord;

    RETURN QUERY SELECT coalesce(sum(t.Debtor), 0), coalesce(sum(t.Creditor), 0) FROM Tbl_Fee_TempAccounting t
                  WHERE t.Company = v_c AND t.UserID = v_actor.UserID;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_BuildPosting(integer, varchar, jsonb, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_BuildPosting(integer, varchar, jsonb, boolean) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_BuildPosting IS
    'Builds the voucher lines of the chosen payroll documents under the posting hold; the contract is in the file''s head. Called by the payroll voucher window.';
