-- Builds the voucher lines of the chosen payroll documents for the session user, in one transaction.
-- p_documents: a jsonb array of {Kind, Year, Month, PayDate, BehoofCode, FiatValue} as the voucher list
-- gives them (dbo.SP_GetDocumentsForSendToAccountancy). Needs right 734 and the session's own company. The
-- documents are held against other sessions (Tbl_Fee_TempAccountingSimultaneous): the session's own
-- earlier holds and those of sessions gone are released first, and a document another live session holds
-- refuses the run ("سند حقوق در جای دیگر درحال صدور به حسابداری می باشد"); a document with no unposted row
-- refuses it too, naming the vouchers that hold its rows when it has posted ones. The keys of the unposted
-- rows, which the send marks, are staged beside the lines (Tbl_Fee_TempAccountingRows). The other documents'
-- lines come from dbo.SP_Fee_DocumentLines into pg_temp.Tmp_Fee_Lines;
-- dbo.SP_Fee_StageVoucherLines then stages them with the months of payslips' lines, made from their items,
-- in one statement: each line keeps the person's detail account only when its Moein asks for persons
-- ({2}), the cost centre and activity only when it asks for them ({4}, {5}), and is marked in error for a
-- missing Moein or for what its Moein asks and it lacks; a tax line whose Moein asks for companies ({3})
-- has, with the setting Fee_Acc_Tax, the company account of the person's tax office (item 285 of the latest
-- personnel record, Tbl_Fee_DefineArmTax.Acc_RNCompany) as its detail account instead; a negative amount
-- goes to the other side; with p_merge lines alike in Moein, detail (person or company), cost centre,
-- activity and side become one (the latest description). Result: the totals.
DROP FUNCTION IF EXISTS dbo.SP_Fee_BuildPosting(integer, varchar, jsonb, boolean);
CREATE FUNCTION dbo.SP_Fee_BuildPosting(p_company integer, p_fiscalyear varchar, p_documents jsonb,
                                        p_merge boolean DEFAULT true)
RETURNS TABLE (SumDebtor numeric, SumCreditor numeric)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_session varchar := Main.Fun_SessionKey();
    v_actor record := Clr.Fun_PostingActor(p_company);
    v_c integer;
    v_end varchar;
    v_from varchar;
    v_to varchar;
    v_doc record;
    v_taxoffice boolean;
    v_posted text;
    v_sort text;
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
    PERFORM Acc.SP_ReleaseHolds('Tbl_Fee_TempAccounting', v_c, v_actor.UserID);
    PERFORM Acc.SP_ReleaseHolds('Tbl_Fee_TempAccountingRows', v_c, v_actor.UserID);

    -- The build's work tables, kept for the session (the documents window made them when it opened).
    PERFORM dbo.SP_Fee_PreparePosting(p_company, false);
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Fee_Chosen');
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Fee_ChosenRows');
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Fee_Lines');
    -- A second build in one transaction starts empty too.
    DELETE FROM pg_temp.Tmp_Fee_Chosen;
    DELETE FROM pg_temp.Tmp_Fee_ChosenRows;
    DELETE FROM pg_temp.Tmp_Fee_Lines;
    INSERT INTO pg_temp.Tmp_Fee_Chosen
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
    -- The chosen documents' rows, read once for the checks below and the payslips' lines, from their span
    -- of the fiscal year. Joined and grouped by hashing up to the staged keys below: the rows reckoned a
    -- few, sorts compared every row's pay date and group value under the collation (5,000 payslips: the
    -- rows' merge join 1 ms, the keys' grouping 1.5 ms against 0.5).
    SELECT min(s.FirstDate), max(s.LastDate) INTO v_from, v_to
      FROM pg_temp.Tmp_Fee_Chosen c,
           dbo.Fun_Fee_DocumentDates(p_fiscalyear, v_end, c.Kind, c.Year, c.Month, c.PayDate) s;
    v_sort := current_setting('enable_sort');
    PERFORM set_config('enable_sort', 'off', true);
    INSERT INTO pg_temp.Tmp_Fee_ChosenRows
    SELECT r.* FROM pg_temp.Tmp_Fee_Chosen c
      JOIN dbo.Fun_Fee_PayrollRows(v_c, v_from, v_to) r
        ON r.Kind = c.Kind AND r.Year = c.Year AND r.Month = c.Month AND r.PayDate = c.PayDate
       AND r.BehoofCode = c.BehoofCode AND r.FiatValue = c.FiatValue;
    -- A document whose rows are all posted (another session posted it since the list was read) names the
    -- vouchers that hold them.
    SELECT string_agg(n::text || ' , ', '' ORDER BY n) INTO v_posted
      FROM (SELECT DISTINCT unnest(d.Numbers) AS n
              FROM (SELECT array_agg(r.AdvertNo) FILTER (WHERE r.AdvertNo > 0) AS Numbers,
                           bool_or(r.AdvertNo = 0) AS Unposted
                      FROM pg_temp.Tmp_Fee_ChosenRows r
                     GROUP BY r.Kind, r.Year, r.Month, r.PayDate, r.BehoofCode, r.FiatValue) d
             WHERE NOT d.Unposted) p;
    IF v_posted IS NOT NULL THEN
        RAISE EXCEPTION ' این اطلاعات با عطفهای % در حسابداری موجود است.', v_posted USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Fee_Chosen c
                WHERE NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Fee_ChosenRows r
                                   WHERE r.Kind = c.Kind AND r.Year = c.Year AND r.Month = c.Month
                                     AND r.PayDate = c.PayDate AND r.BehoofCode = c.BehoofCode
                                     AND r.FiatValue = c.FiatValue AND r.AdvertNo = 0)) THEN
        RAISE EXCEPTION 'اسناد انتخابی وضعیت صدور سند را ندارند' USING ERRCODE = 'check_violation';
    END IF;
    BEGIN
        INSERT INTO Tbl_Fee_TempAccountingSimultaneous (Company, DocumentType, Year, Month, PayDate, BehoofCode,
                                                        FiatValue, IndexKind, UserID, SessionKey)
        SELECT v_c, c.Kind, c.Year, c.Month, c.PayDate, c.BehoofCode, c.FiatValue,
               CASE WHEN c.Kind IN (5, 7) THEN 1 ELSE 0 END, v_actor.UserID, v_session
          FROM pg_temp.Tmp_Fee_Chosen c;
    EXCEPTION WHEN unique_violation THEN
        RAISE EXCEPTION 'سند حقوق در جای دیگر درحال صدور به حسابداری می باشد' USING ERRCODE = 'lock_not_available';
    END;
    -- The keys of the rows the voucher marks, as read here under the holds, so that the send marks them
    -- without reading the documents again.
    INSERT INTO Tbl_Fee_TempAccountingRows (Company, UserID, SessionKey, DocumentType, Year, Month, PayDate,
                                            BehoofCode, FiatValue, Tbl, PersonelCodes, RowYears, RowMonths,
                                            RowIndexes)
    SELECT v_c, v_actor.UserID, v_session, r.Kind, r.Year, r.Month, r.PayDate, r.BehoofCode, r.FiatValue, r.Tbl,
           array_agg(r.PersonelCode), array_agg(r.RowYear), array_agg(r.RowMonth), array_agg(r.RowIndex)
      FROM pg_temp.Tmp_Fee_ChosenRows r
     WHERE r.AdvertNo = 0
     GROUP BY r.Kind, r.Year, r.Month, r.PayDate, r.BehoofCode, r.FiatValue, r.Tbl;
    PERFORM set_config('enable_sort', v_sort, true);

    FOR v_doc IN SELECT c.*, s.FirstDate, s.LastDate
                   FROM pg_temp.Tmp_Fee_Chosen c,
                        dbo.Fun_Fee_DocumentDates(p_fiscalyear, v_end, c.Kind, c.Year, c.Month, c.PayDate) s
                  WHERE c.Kind <> 1
                  ORDER BY c.Kind, c.Year, c.Month, c.PayDate, c.BehoofCode, c.FiatValue LOOP
        PERFORM dbo.SP_Fee_DocumentLines(v_c, v_doc.Kind, v_doc.Year, v_doc.Month, v_doc.PayDate,
                                         v_doc.BehoofCode, v_doc.FiatValue, v_doc.FirstDate, v_doc.LastDate);
    END LOOP;
    PERFORM dbo.SP_Fee_StageVoucherLines(v_c, v_actor.UserID, v_taxoffice, p_merge);

    RETURN QUERY SELECT coalesce(sum(t.Debtor), 0), coalesce(sum(t.Creditor), 0) FROM Tbl_Fee_TempAccounting t
                  WHERE t.Company = v_c AND t.UserID = v_actor.UserID AND t.SessionKey = v_session;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_BuildPosting(integer, varchar, jsonb, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_BuildPosting(integer, varchar, jsonb, boolean) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_BuildPosting IS
    'Builds the voucher lines of the chosen payroll documents under the posting hold; the contract is in the file''s head. Called by the payroll voucher window.';
