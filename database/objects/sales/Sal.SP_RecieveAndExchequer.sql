-- The cheques customers handed over in the receipts of a period (receipt rows of kind 1): one row per
-- cheque and invoice it settles (one row when it settles none), with the treasury's line, receipt number
-- and latest step of the cheque (Exr.Fun_SaleChequeStates, once the treasury is installed). The cheque's
-- amount stands on its first row only, so a column total counts each cheque once; each row carries the
-- part of the cheque that settles its invoice. Company from the session, right 11004; invoices of
-- processes hidden from the user are left out (as their settlements are), cheques of bank accounts the
-- treasury hides from the user and their steps too; amounts only with right 3341.
DROP FUNCTION IF EXISTS Sal.SP_RecieveAndExchequer(varchar, varchar);
CREATE FUNCTION Sal.SP_RecieveAndExchequer(p_start varchar, p_end varchar)
RETURNS TABLE (Seq bigint, RecNo integer, RowRecNo integer, SalRecNo integer, NameFormal varchar,
               DocumentNo integer, DocumentDate varchar, SalDocumentNo integer, Serial varchar, Series varchar,
               Date varchar, Rial numeric, RefinedAmount numeric, ExrDocumentNo integer, NameDocument varchar)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_ctx record;
    v_hidden_accounts integer[];
    v_rows integer[];
    v_state_rows integer[] := '{}';
    v_serials varchar[] := '{}';
    v_series varchar[] := '{}';
    v_dates varchar[] := '{}';
    v_rials numeric[] := '{}';
    v_numbers integer[] := '{}';
    v_names varchar[] := '{}';
BEGIN
    v_ctx := Sal.Fun_SaleReviewContext(p_start, p_end, ARRAY[11004], false, '{}'::integer[]);
    v_hidden_accounts := CASE WHEN Main.Fun_IsInstallationRole() THEN '{}'::integer[]
                              ELSE Sal.Fun_ReceiptHiddenAccounts() END;
    SELECT array_agg(i.RecNo) INTO v_rows
      FROM Sal.Tbl_HeadRecieveInfo h
      JOIN Sal.Tbl_RecieveInfo i ON i.Company = h.Company AND i.RefRecNo = h.RecNo
     WHERE h.Company = v_ctx.Company AND i.IndexKind = 1 AND h.DocumentDate COLLATE "C" BETWEEN p_start AND p_end;
    IF v_rows IS NOT NULL AND to_regprocedure('exr.fun_salechequestates(integer, integer[])') IS NOT NULL THEN
        EXECUTE 'SELECT coalesce(array_agg(s.RecNo), ''{}''), coalesce(array_agg(s.Serial), ''{}''),'
                '       coalesce(array_agg(s.Series), ''{}''), coalesce(array_agg(s.Date), ''{}''),'
                '       coalesce(array_agg(s.Rial), ''{}''), coalesce(array_agg(s.ExrDocumentNo), ''{}''),'
                '       coalesce(array_agg(s.NameDocument), ''{}'')'
                '  FROM Exr.Fun_SaleChequeStates($1, $2) s'
           INTO v_state_rows, v_serials, v_series, v_dates, v_rials, v_numbers, v_names
          USING v_ctx.Company, v_rows;
    END IF;
    RETURN QUERY
    WITH st AS (
        SELECT * FROM unnest(v_state_rows, v_serials, v_series, v_dates, v_rials, v_numbers, v_names)
                   AS s(RecNo, Serial, Series, Date, Rial, ExrDocumentNo, NameDocument)),
    q AS (
        SELECT h.RecNo, i.RecNo AS RowRecNo, sd.RecNo AS SalRecNo, lf.NameFormal::varchar AS NameFormal,
               h.DocumentNo, h.DocumentDate::varchar AS DocumentDate, sd.DocumentNo AS SalDocumentNo,
               st.Serial, st.Series, st.Date, st.Rial, sd.Num AS RefinedAmount, st.ExrDocumentNo, st.NameDocument,
               row_number() OVER (PARTITION BY i.RecNo ORDER BY sd.DocumentNo, sd.RecNo) AS InCheque
          FROM Sal.Tbl_HeadRecieveInfo h
          JOIN Sal.Tbl_RecieveInfo i ON i.Company = h.Company AND i.RefRecNo = h.RecNo
          JOIN Sal.Tbl_DefineCustomer c ON c.Company = h.Company AND c.RecNo = h.RefCustomer
          JOIN View_Acc_ListFormal lf ON lf.Company = h.Company AND lf.RecNo = c.RefFormal
          LEFT JOIN LATERAL (
              SELECT d.RecNo, d.DocumentNo, sum(r.Num) AS Num
                FROM Sal.Tbl_ReceiptAndRefined r
                JOIN Sal.Tbl_HeadDocument d ON d.Company = r.Company AND d.RecNo = r.RefSalDoc
               WHERE r.Company = h.Company AND r.RefRecieve = i.RecNo
                 AND coalesce(d.RefProcess <> ALL (v_ctx.Hidden), true)
               GROUP BY d.RecNo, d.DocumentNo) sd ON true
          LEFT JOIN st ON st.RecNo = i.RecNo
         WHERE h.Company = v_ctx.Company AND i.IndexKind = 1 AND h.DocumentDate COLLATE "C" BETWEEN p_start AND p_end
           AND coalesce(i.RNAccountBank <> ALL (v_hidden_accounts), true))
    SELECT row_number() OVER (ORDER BY q.DocumentDate COLLATE "C", q.DocumentNo, q.RowRecNo, q.InCheque),
           q.RecNo, q.RowRecNo, q.SalRecNo, q.NameFormal, q.DocumentNo, q.DocumentDate, q.SalDocumentNo,
           q.Serial, q.Series, q.Date,
           CASE WHEN v_ctx.Amounts AND q.InCheque = 1 THEN q.Rial END,
           CASE WHEN v_ctx.Amounts THEN q.RefinedAmount END,
           q.ExrDocumentNo, q.NameDocument
      FROM q
     ORDER BY 1;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_RecieveAndExchequer(varchar, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_RecieveAndExchequer(varchar, varchar) TO tarvanel_user;
COMMENT ON FUNCTION Sal.SP_RecieveAndExchequer(varchar, varchar) IS
    'Cheques of the receipts of a period with their invoices and treasury state. Called by TForm_Sal_RecieveAndExchequer (sales/reports).';
