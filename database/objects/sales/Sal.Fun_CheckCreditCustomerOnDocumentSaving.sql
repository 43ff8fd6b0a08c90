-- Whether a sale invoice passes its customer's credit, weighed as if it were confirmed now: 1 it passes the
-- customer's ceiling for one invoice and the form stops the operation, 2 the same and the form only warns
-- (the user is asked), 3 with it the customer's debt passes the standing ceiling and the form stops, 4 the
-- same and the form only warns; 0 it passes.
--
-- Weighed are the customer's entries (Sal.Tbl_CreditCustomer) holding on the document's date, the latest of
-- each currency and kind. With the customer's IndexCredit 1 each currency apart: the document's amount in
-- its currency against that currency's entries. With 2 in one sum: in rials (each entry's Amount x Rate)
-- against all currencies' entries together. The debt is the customer's kept open balance
-- (Sal.Tbl_CustomerBalance, without what this document already put in) plus the opening debt less the
-- opening claims of the entries so far, plus the document. A kind without an entry sets no ceiling.
--
-- Not weighed: documents of other forms than sale invoices, forms that control no credit (neither Interim
-- nor Conf), documents without a customer, and documents built on sale documents that are all settled
-- (RecieptStatusIndex 3) and confirmed in the receipt-and-settlement form (their step's
-- ShowInRecieveAndRefind, or their process's ShowInvoiceFormInRecieveAndRefind).
--
-- It takes the customer's balance lock (Sal.SP_LockCustomerBalance) and keeps it to the end of the caller's
-- transaction, so that another clerk's confirmation of the same customer waits and is then weighed with this
-- document in the balance. The confirmation itself is held by Sal.Trg_HeadDocument_Credit: the move of a
-- header to confirmed (IndexStatus 2) runs Sal.SP_RequireCreditCustomer in the confirming transaction, for
-- every writer. The sale document window asks this function first (its fErrorCreditCustomer): on 1 or 3 it
-- refuses, on 2 or 4 it asks the user and on Yes records the answer with Sal.SP_AnswerCreditCustomer, then
-- its confirmation sets the status.
CREATE OR REPLACE FUNCTION Sal.Fun_CheckCreditCustomerOnDocumentSaving(p_company integer, p_recno integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(p_company)).Company;
    v_head record;
    v_form record;
    v_doc record;
    v_mode smallint;
    v_date text;
    v_ask boolean;
    v_invoice numeric;
    v_ceiling numeric;
    v_debt numeric;
BEGIN
    SELECT h.RecNo, h.RefCustomer, h.RefForm, h.DocumentDate INTO v_head
      FROM Sal.Tbl_HeadDocument h WHERE h.Company = v_company AND h.RecNo = p_recno;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'سند انتخابی وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    SELECT f.IndexSpecial, f.Interim, f.Conf, f.Warning INTO v_form
      FROM Sal.Tbl_DefineForm f WHERE f.Company = v_company AND f.RecNo = v_head.RefForm;
    IF v_head.RefCustomer IS NULL OR v_form.IndexSpecial IS DISTINCT FROM 2
       OR (coalesce(v_form.Interim, 0) = 0 AND coalesce(v_form.Conf, 0) = 0) THEN
        RETURN 0;
    END IF;
    -- A basis already settled in the receipt-and-settlement form was weighed there.
    IF EXISTS (SELECT 1 FROM Sal.Tbl_DetailDocument d
                 JOIN Sal.Tbl_DetailDocument b ON b.Company = d.Company AND b.DRecNo = d.RecNoAdvert
                WHERE d.Company = v_company AND d.RefRecNo = p_recno)
       AND NOT EXISTS (
           SELECT 1 FROM Sal.Tbl_DetailDocument d
             JOIN Sal.Tbl_DetailDocument b ON b.Company = d.Company AND b.DRecNo = d.RecNoAdvert
             JOIN Sal.Tbl_HeadDocument bh ON bh.Company = b.Company AND bh.RecNo = b.RefRecNo
             LEFT JOIN Sal.Tbl_DefineProcess p ON p.Company = bh.Company AND p.RecNo = bh.RefProcess
            WHERE d.Company = v_company AND d.RefRecNo = p_recno
              AND NOT (coalesce(bh.RecieptStatusIndex, 0) = 3
                       AND (coalesce(p.ShowInvoiceFormInRecieveAndRefind, 0) = 1
                            OR EXISTS (SELECT 1 FROM Sal.Tbl_ProcessForm pf
                                        WHERE pf.Company = bh.Company AND pf.RefProcess = bh.RefProcess
                                          AND pf.RefForm = bh.RefForm AND pf.ShowInRecieveAndRefind = 1)))) THEN
        RETURN 0;
    END IF;
    PERFORM Sal.SP_LockCustomerBalance(v_company, v_head.RefCustomer);
    SELECT s.RefValuta, s.Amount, s.RialAmount INTO v_doc
      FROM Sal.Fun_CreditDocumentShares(v_company, p_recno, true) s;
    v_mode := coalesce((SELECT c.IndexCredit FROM Sal.Tbl_DefineCustomer c
                         WHERE c.Company = v_company AND c.RecNo = v_head.RefCustomer), 1);
    v_date := coalesce(nullif(v_head.DocumentDate, ''), '9999/99/99');
    v_ask := coalesce(v_form.Warning, 0) = 1;

    -- The entries on the document's date: the latest of each currency and kind; the opening figures of all
    -- entries so far, with the balance kept apart from this document's own share.
    SELECT sum(w.Ceiling) FILTER (WHERE w.IndexKind = 0), sum(w.Ceiling) FILTER (WHERE w.IndexKind = 1)
      INTO v_invoice, v_ceiling
      FROM (SELECT DISTINCT ON (e.RefValuta, e.IndexKind) e.IndexKind,
                   e.Amount * CASE WHEN v_mode = 2 THEN e.Rate ELSE 1 END AS Ceiling
              FROM Sal.Tbl_CreditCustomer e
             WHERE e.Company = v_company AND e.RefCustomer = v_head.RefCustomer AND e.Date <= v_date
               AND (v_mode = 2 OR e.RefValuta = v_doc.RefValuta)
             ORDER BY e.RefValuta, e.IndexKind, e.Date DESC) w;
    IF v_invoice IS NOT NULL
       AND (CASE WHEN v_mode = 2 THEN v_doc.RialAmount ELSE v_doc.Amount END) > v_invoice THEN
        RETURN CASE WHEN v_ask THEN 2 ELSE 1 END;
    END IF;
    IF v_ceiling IS NULL THEN
        RETURN 0;
    END IF;
    v_debt := CASE WHEN v_mode = 2 THEN v_doc.RialAmount ELSE v_doc.Amount END
        + coalesce((SELECT sum(CASE WHEN v_mode = 2 THEN b.RialAmount ELSE b.Amount END)
                      FROM Sal.Tbl_CustomerBalance b
                     WHERE b.Company = v_company AND b.RefCustomer = v_head.RefCustomer
                       AND (v_mode = 2 OR b.RefValuta = v_doc.RefValuta)), 0)
        - coalesce((SELECT sum(CASE WHEN v_mode = 2 THEN k.RialAmount ELSE k.Amount END)
                      FROM Sal.Tbl_CustomerBalanceDocument k
                     WHERE k.Company = v_company AND k.RefRecNo = p_recno
                       AND (v_mode = 2 OR k.RefValuta = v_doc.RefValuta)), 0)
        + coalesce((SELECT sum((e.Debtor - e.Creditor) * CASE WHEN v_mode = 2 THEN e.Rate ELSE 1 END)
                      FROM Sal.Tbl_CreditCustomer e
                     WHERE e.Company = v_company AND e.RefCustomer = v_head.RefCustomer AND e.Date <= v_date
                       AND (v_mode = 2 OR e.RefValuta = v_doc.RefValuta)), 0);
    IF v_debt > v_ceiling THEN
        RETURN CASE WHEN v_ask THEN 4 ELSE 3 END;
    END IF;
    RETURN 0;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_CheckCreditCustomerOnDocumentSaving(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_CheckCreditCustomerOnDocumentSaving(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_CheckCreditCustomerOnDocumentSaving IS
    'Whether a sale invoice passes its customer''s credit (0) or which ceiling it passes (1, 3 refused; 2, 4 asked), under the customer''s balance lock. Called by Sal.SP_RequireCreditCustomer, Sal.SP_AnswerCreditCustomer and the sale document window.';
