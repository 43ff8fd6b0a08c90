-- The message of a take-back the posting interface refused (Acc.SP_DeleteDocumentAccounting's code and
-- message, which words its own codes): its message, else for 0 the voucher missing or out of the user's
-- reach; a code it may add later without a message is no success either and says so.
CREATE OR REPLACE FUNCTION Acc.Fun_TakeBackRefusal(p_code integer, p_message text, p_advertno integer)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce(p_message,
                    CASE WHEN coalesce(p_code, 0) = 0
                         THEN ' سند حسابداری با عطف ' || coalesce(p_advertno, 0) || '  وجود ندارد یا در دسترس کاربر نیست '
                         ELSE 'سند حسابداری با عطف ' || coalesce(p_advertno, 0) || ' حذف نشد (کد ' || p_code || ')' END)
$$;

COMMENT ON FUNCTION Acc.Fun_TakeBackRefusal IS
    'The message of a refused take-back. Called by Clr.SP_TakeBackPosting, Sal.SP_TakeBackPosting, dbo.SP_Buy_TakeBackPosting, dbo.SP_Loan_TakeBackPosting and Acc.SP_TakeBackVoucher.';
