-- The refusal of a voucher number while the year has no numbering base, naming the window that sets it, the
-- system to choose there (vouchers are the accounting system's, whichever module posts them) and the steps
-- inside it; the client's own refusal (pDocumentNumberSetup) says the same.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_NumberingUnset()
RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT 'نوع شماره گذاری سند مشخص نشده است.' || E'\n'
        || 'در «تنظيمات سيستم» > «مبناي شماره گذاري عطف اسناد» با «جديد» و «انتخاب سيستم» سیستم اسناد (برای اسناد حسابداری، از هر سیستمی که صادر شوند، «حسابداري») را ثبت کنید، سند را به اسناد انتخابی بیفزایید و با «مبناي شماره گذاري» مبنای آن را برای سال مالی تعریف کنید.'
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Acc_NumberingUnset() TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Acc_NumberingUnset IS
    'The refusal of a voucher number without a numbering base. Called by dbo.SP_Acc_SaveDocument, dbo.SP_Acc_SortDocument, dbo.SP_Acc_WriteYearEndVoucher and Acc.SP_SendAndSaveDocument.';
