-- Why an issued cheque (as Exr.Fun_IssuedCheques gives it) may not take a step of kind p_kind in a document
-- dated p_date, or null when it may. p_account: the document's bank account, p_party: a return's receiver
-- (null: any).
--   204 due: at 203 or 205, dated, its leaf not voided, of the account;
--   205 guarantee made ordinary: a guarantee cheque (operation 8) at 203, its leaf not voided, of the account,
--       issued on or before the document;
--   206 return: at 203 or 205, its leaf not voided, issued to the receiver;
--   every step: its latest line not dated after the document.
CREATE OR REPLACE FUNCTION Exr.Fun_PaidChequeFault(p_kind integer, p_account integer, p_party integer,
                                                   p_date varchar, p_serial bigint, p_position integer,
                                                   p_positiondate varchar, p_issueoperation integer,
                                                   p_duedate varchar, p_chequeaccount integer, p_payee integer,
                                                   p_leaf integer, p_invalidate smallint)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT 'چک با شماره سریال " ' || p_serial || ' " ' ||
           CASE
               WHEN NOT p_position = ANY (CASE WHEN p_kind = 205 THEN ARRAY[203] ELSE ARRAY[203, 205] END)
                   THEN 'در وضعیتی نیست که این عملیات را بپذیرد.'
               WHEN coalesce(p_invalidate, 0) = 1 OR (p_kind IN (205, 206) AND p_leaf IS NULL)
                   THEN 'ابطال شده است!'
               WHEN p_kind = 205 AND p_issueoperation IS DISTINCT FROM 8 THEN 'تضمینی نیست.'
               WHEN p_kind = 204 AND (p_issueoperation = 5 OR p_duedate IS NULL)
                   THEN 'سررسید ندارد.'
               WHEN p_kind IN (204, 205) AND p_account IS NOT NULL AND p_chequeaccount IS DISTINCT FROM p_account
                   THEN 'از این حساب بانکی صادر نشده است.'
               WHEN p_kind = 206 AND p_party IS NOT NULL AND p_payee IS DISTINCT FROM p_party
                   THEN 'به این دریافت کننده صادر نشده است.'
               WHEN p_date IS NOT NULL AND p_positiondate COLLATE "C" > p_date COLLATE "C"
                   THEN 'پس از تاریخ سند عملیات دیگری داشته است.'
           END
$$;

COMMENT ON FUNCTION Exr.Fun_PaidChequeFault IS
    'Why an issued cheque may not take a step, or null. Called by Exr.Fun_PaidChequeCandidates and Exr.SP_HoldPaidCheques.';
