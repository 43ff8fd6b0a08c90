-- Why an issued cheque (as Exr.Fun_IssuedCheques gives it) may not take a step of kind p_kind in a document
-- dated p_date, or null when it may. p_account: the document's bank account, p_party: a return's receiver
-- (null: any).
--   204 due: at 203 or 205, dated, its leaf not voided, of the account;
--   205 guarantee made ordinary: a guarantee cheque (operation 8) at 203, its leaf not voided, of the account,
--       issued on or before the document;
--   206 return: at 203 or 205, its leaf not voided, issued to the receiver;
--   every step: its latest line not dated after the document.
-- Issued notes take the same steps 30 kinds above (234 due, 235 made ordinary, 236 return) with the notes'
-- operations (16 dated, 18 guarantee); a note falls due by its due date, and only from a leaf of a book.
CREATE OR REPLACE FUNCTION Exr.Fun_PaidChequeFault(p_kind integer, p_account integer, p_party integer,
                                                   p_date varchar, p_serial bigint, p_position integer,
                                                   p_positiondate varchar, p_issueoperation integer,
                                                   p_duedate varchar, p_chequeaccount integer, p_payee integer,
                                                   p_leaf integer, p_invalidate smallint)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT x.Word || ' با شماره سریال " ' || p_serial || ' " ' ||
           CASE
               WHEN NOT p_position - x.Off = ANY (CASE WHEN x.Kind = 205 THEN ARRAY[203] ELSE ARRAY[203, 205] END)
                   THEN 'در وضعیتی نیست که این عملیات را بپذیرد.'
               WHEN coalesce(p_invalidate, 0) = 1 OR (x.Kind IN (205, 206) AND p_leaf IS NULL)
                    OR (x.Off = 30 AND p_leaf IS NULL)
                   THEN 'ابطال شده است!'
               WHEN x.Kind = 205 AND p_issueoperation IS DISTINCT FROM x.Guarantee THEN 'تضمینی نیست.'
               -- A note falls due only once dated: a term note, or a guarantee note made ordinary.
               WHEN x.Kind = 204 AND (p_issueoperation = x.Dated OR p_duedate IS NULL
                                      OR x.Off = 30 AND p_issueoperation = 18 AND p_position <> 235)
                   THEN 'سررسید ندارد.'
               WHEN x.Kind = 204 AND x.Off = 30 AND p_date IS NOT NULL AND p_duedate COLLATE "C" > p_date COLLATE "C"
                   THEN 'هنوز سررسید نشده است.'
               WHEN x.Kind IN (204, 205) AND p_account IS NOT NULL AND p_chequeaccount IS DISTINCT FROM p_account
                   THEN 'از این حساب بانکی صادر نشده است.'
               WHEN x.Kind = 206 AND p_party IS NOT NULL AND p_payee IS DISTINCT FROM p_party
                   THEN 'به این دریافت کننده صادر نشده است.'
               WHEN p_date IS NOT NULL AND p_positiondate COLLATE "C" > p_date COLLATE "C"
                   THEN 'پس از تاریخ سند عملیات دیگری داشته است.'
           END
      FROM (SELECT CASE WHEN p_kind BETWEEN 234 AND 236 THEN 30 ELSE 0 END AS Off,
                   p_kind - CASE WHEN p_kind BETWEEN 234 AND 236 THEN 30 ELSE 0 END AS Kind,
                   CASE WHEN p_kind BETWEEN 234 AND 236 THEN 18 ELSE 8 END AS Guarantee,
                   CASE WHEN p_kind BETWEEN 234 AND 236 THEN 16 ELSE 5 END AS Dated,
                   CASE WHEN p_kind BETWEEN 234 AND 236 THEN 'سفته' ELSE 'چک' END AS Word) x
$$;

COMMENT ON FUNCTION Exr.Fun_PaidChequeFault IS
    'Why an issued cheque may not take a step, or null. Called by Exr.Fun_PaidChequeCandidates and Exr.SP_HoldPaidCheques.';
