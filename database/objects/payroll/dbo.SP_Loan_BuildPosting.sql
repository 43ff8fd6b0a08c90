-- Builds the voucher lines of a loan-fund posting run for the session user, in one transaction: kind 0
-- the paid-out requests (status 3 or 4) decided between p_from and p_to, kinds 1 (through payroll) and 2
-- (at the bank) the settled instalments due between them; only movements no voucher holds, p_ids (request
-- or instalment keys) narrowing them when given. Needs right 14040 and the session's own company. The
-- movements are held against other runs (Tbl_Loan_TempAdverts, one hold an instalment whichever kind
-- posts it): one another live session holds refuses the run. Lines come from the accounts of each
-- movement's loan group (Tbl_Loan_FixMoein): a paid request debits the principal account and credits the
-- loan's counter-account; an instalment debits the instalment's counter-account and credits its principal
-- and interest accounts. A member's person fills the detail of an account that asks for persons; a
-- missing account, or one asking for another detail, marks the line in error. Result: the totals.
DROP FUNCTION IF EXISTS dbo.SP_Loan_BuildPosting(integer, integer, varchar, varchar, integer[]);
CREATE FUNCTION dbo.SP_Loan_BuildPosting(p_company integer, p_kind integer, p_from varchar, p_to varchar,
                                         p_ids integer[] DEFAULT NULL)
RETURNS TABLE (SumDebtor numeric, SumCreditor numeric)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_session varchar := Main.Fun_SessionKey();
    v_actor record := Clr.Fun_PostingActor(p_company);
BEGIN
    PERFORM Clr.SP_RequireRight(14040);
    IF p_kind NOT IN (0, 1, 2) THEN
        RAISE EXCEPTION 'invalid posting kind %', p_kind USING ERRCODE = 'invalid_parameter_value';
    END IF;
    PERFORM Acc.SP_ReleaseHolds('Tbl_Loan_TempAdverts', v_actor.Company, v_actor.UserID);
    PERFORM Acc.SP_ReleaseHolds('Tbl_Loan_TempAccounting', v_actor.Company, v_actor.UserID);

    DROP TABLE IF EXISTS pg_temp.Tmp_Loan_Movements;
    CREATE TEMP TABLE Tmp_Loan_Movements ON COMMIT DROP AS
    SELECT CASE WHEN p_kind = 0 THEN r.Id ELSE p.Id END AS TempId, r.Id AS Id_Request, r.Id_GroupLoan,
           r.RecNoPersona, k.Name AS NameLoan, btrim(coalesce(a.NamePersona, '') || ' ' || coalesce(a.FamilyPersona, '')) AS NamePerson,
           a.CodePersona,
           CASE WHEN p_kind = 0 THEN r.ConfirmedAmount ELSE coalesce(p.PayAmount, 0) END AS Principal,
           CASE WHEN p_kind = 0 THEN 0 ELSE coalesce(p.PayProfitAmount, 0) END AS Profit,
           p.Usance_Date
      FROM Tbl_Loan_RequestLoan r
      JOIN Tbl_Loan_DefineLoan k ON k.Company = r.Company AND k.Id = r.Id_Loan
      JOIN Tbl_Acc_DefinePersona a ON a.Company = r.Company AND a.RecNo = r.RecNoPersona
      LEFT JOIN Tbl_Loan_PaymentLoan p ON p_kind <> 0 AND p.Company = r.Company AND p.Id_RequestLoan = r.Id
     WHERE r.Company = v_actor.Company
       AND CASE WHEN p_kind = 0
                THEN r.RequestStatus_Index >= 3 AND r.AdvertNo IS NULL AND r.ConfirmDate BETWEEN p_from AND p_to
                     AND (p_ids IS NULL OR r.Id = ANY (p_ids))
                ELSE p.Id IS NOT NULL AND p.Status_Index >= 2 AND p.AdvertNo IS NULL AND p.AdvertNo1 IS NULL
                     AND p.Usance_Date BETWEEN p_from AND p_to AND (p_ids IS NULL OR p.Id = ANY (p_ids)) END;
    IF NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Loan_Movements) THEN
        RAISE EXCEPTION 'هیچ رکوردی برای صدور سند وجود ندارد.' USING ERRCODE = 'check_violation';
    END IF;
    BEGIN
        INSERT INTO Tbl_Loan_TempAdverts (Company, UserID, Movement, TempId, PostKind, SessionKey)
        SELECT v_actor.Company, v_actor.UserID, CASE WHEN p_kind = 0 THEN 0 ELSE 1 END, m.TempId, p_kind, v_session
          FROM pg_temp.Tmp_Loan_Movements m;
    EXCEPTION WHEN unique_violation THEN
        RAISE EXCEPTION 'تسهیلات انتخابی در جای دیگر درحال صدور به حسابداری می باشد' USING ERRCODE = 'lock_not_available';
    END;

    INSERT INTO Tbl_Loan_TempAccounting (Company, UserID, SessionKey, RNMoein, CodeMoein, RNPersona, CodeFormal, Des, Debtor,
                                         Creditor, RNDocument, RefRecNo, Error, DesError)
    SELECT v_actor.Company, v_actor.UserID, v_session, l.RNMoein, mo.CodeMoein,
           CASE WHEN strpos(coalesce(mo.Formal, ''), '{2}') > 0 THEN m.RecNoPersona END,
           CASE WHEN strpos(coalesce(mo.Formal, ''), '{2}') > 0 THEN m.CodePersona END,
           left(l.Des || ' ' || m.NameLoan || ' ' || m.NamePerson || ' درخواست ' || m.Id_Request
                || coalesce(' سررسید ' || m.Usance_Date, ''), 500),
           CASE WHEN l.Debit THEN l.Amount ELSE 0 END, CASE WHEN l.Debit THEN 0 ELSE l.Amount END, 117, m.TempId,
           CASE WHEN mo.RecNo IS NULL OR regexp_replace(coalesce(mo.Formal, ''), '\{2\}', '', 'g') <> '' THEN '*' END,
           CASE WHEN mo.RecNo IS NULL THEN 'معین ' || l.Caption || ' گروه تسهیلات تعریف نشده است'
                WHEN regexp_replace(coalesce(mo.Formal, ''), '\{2\}', '', 'g') <> ''
                    THEN 'سطوح تفصیلی معین ' || mo.CodeMoein || ' را صندوق وام پر نمیکند' END
      FROM pg_temp.Tmp_Loan_Movements m
      LEFT JOIN Tbl_Loan_FixMoein f ON f.Company = v_actor.Company AND f.Id_GroupLoan = m.Id_GroupLoan
     CROSS JOIN LATERAL (
          VALUES (1, true, CASE WHEN p_kind = 0 THEN f.RNMoein_Amount ELSE f.RNMoein_PayTotalAmount END,
                  m.Principal + m.Profit, CASE WHEN p_kind = 0 THEN 'اصل وام' ELSE 'طرف حساب کلی هر قسط' END,
                  CASE WHEN p_kind = 0 THEN 'پرداخت تسهیلات' ELSE 'دریافت قسط' END),
                 (2, false, CASE WHEN p_kind = 0 THEN f.RNMoein_TotalAmount ELSE f.RNMoein_PayAmount END,
                  m.Principal, CASE WHEN p_kind = 0 THEN 'طرف حساب کلی وام' ELSE 'اصل هر قسط' END,
                  CASE WHEN p_kind = 0 THEN 'پرداخت تسهیلات' ELSE 'اصل قسط' END),
                 (3, false, f.RNMoein_PayProfitAmount, m.Profit, 'بهره هر قسط', 'بهره قسط')
      ) AS l(Line, Debit, RNMoein, Amount, Caption, Des)
      LEFT JOIN Tbl_Acc_DefineMoein mo ON mo.Company = v_actor.Company AND mo.RecNo = l.RNMoein
     WHERE l.Amount > 0
     ORDER BY m.TempId, l.Line;

    RETURN QUERY SELECT coalesce(sum(t.Debtor), 0), coalesce(sum(t.Creditor), 0) FROM Tbl_Loan_TempAccounting t
                  WHERE t.Company = v_actor.Company AND t.UserID = v_actor.UserID AND t.SessionKey = v_session;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Loan_BuildPosting(integer, integer, varchar, varchar, integer[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Loan_BuildPosting(integer, integer, varchar, varchar, integer[]) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Loan_BuildPosting IS
    'Builds the voucher lines of paid-out loans or settled instalments under the posting hold; the contract is in the file''s head. Called by the loan-fund voucher window.';
