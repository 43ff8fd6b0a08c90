-- A request line once decided or paid keeps what was decided on, and a paid line stays while its payment
-- does, whoever writes; a line whose payment goes loses its way of payment with it. What users write of a
-- line needs right 120 (the table's catalogue asks none for updates, which the decisions make).
CREATE OR REPLACE FUNCTION dbo.Trg_Exr_RequestLine_Guard()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF TG_OP = 'DELETE' THEN
        IF OLD.ExchequerAdvertRecNo IS NOT NULL THEN
            RAISE EXCEPTION 'بر مبنای درخواست سند خزانه داری صادر شده!' USING ERRCODE = 'check_violation';
        END IF;
        RETURN OLD;
    END IF;
    IF TG_ARGV[0] = 'content' AND NOT Main.Fun_IsInstallationRole() AND NOT Main.Fun_HasRight(120) THEN
        RAISE EXCEPTION 'permission denied: UPDATE on dbo.tbl_exr_requestfromexchequerdetails needs right 120'
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF TG_ARGV[0] = 'content' AND (OLD.DIndexStatus > 1 OR OLD.ExchequerAdvertRecNo IS NOT NULL) THEN
        RAISE EXCEPTION 'ردیف تایید یا لغو شده قابل ویرایش نیست' USING ERRCODE = 'check_violation';
    END IF;
    IF NEW.ExchequerAdvertRecNo IS NULL THEN
        NEW.RequestKindIndex := NULL;
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Exr_RequestLine_Content
    BEFORE UPDATE OF RequestAmount, RNValuta, Des, NeedDate, RNPersona, RNCompany, RNAccountBank, RNCash
    ON Tbl_Exr_RequestFromExchequerDetails
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Exr_RequestLine_Guard('content');
CREATE OR REPLACE TRIGGER Trg_Exr_RequestLine_Payment
    BEFORE UPDATE OF ExchequerAdvertRecNo ON Tbl_Exr_RequestFromExchequerDetails
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Exr_RequestLine_Guard('payment');
CREATE OR REPLACE TRIGGER Trg_Exr_RequestLine_Delete
    BEFORE DELETE ON Tbl_Exr_RequestFromExchequerDetails
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Exr_RequestLine_Guard('delete');

COMMENT ON FUNCTION dbo.Trg_Exr_RequestLine_Guard IS
    'Keeps decided and paid request lines as they are and clears a line''s way of payment with its payment. Trigger function of Trg_Exr_RequestLine_Content, _Payment and _Delete.';
COMMENT ON TRIGGER Trg_Exr_RequestLine_Content ON Tbl_Exr_RequestFromExchequerDetails IS
    'An approved, cancelled or paid line keeps its amount, currency, recipient and texts.';
COMMENT ON TRIGGER Trg_Exr_RequestLine_Payment ON Tbl_Exr_RequestFromExchequerDetails IS
    'A line whose paying document goes loses its way of payment.';
COMMENT ON TRIGGER Trg_Exr_RequestLine_Delete ON Tbl_Exr_RequestFromExchequerDetails IS
    'A paid line is not deleted.';
