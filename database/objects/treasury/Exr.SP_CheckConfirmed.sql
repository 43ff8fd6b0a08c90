-- The document windows edit and delete a stored treasury document only while it is confirmed (1): a note
-- or temporary one (2, 3) first has its entries taken back in the article editor, which returns it to
-- confirmed (Exr.SP_ManageTempDetailAccounting '{Defalut}'); a posted one (4) first has its voucher taken
-- back. So a save never builds a document's articles again over what the article editor wrote.
CREATE OR REPLACE FUNCTION Exr.SP_CheckConfirmed(p_state integer)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    IF p_state = 4 THEN
        RAISE EXCEPTION 'وضعیت این سند تغییر کرده شما قادر به ثبت تغیرات نیستید.' USING ERRCODE = 'check_violation';
    END IF;
    IF p_state IN (2, 3) THEN
        RAISE EXCEPTION 'سند ياداشت یا موقت است؛ برای ویرایش یا حذف آن ابتدا آرتیکل های سند را حذف کنید.'
            USING ERRCODE = 'check_violation';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_CheckConfirmed(integer) FROM PUBLIC;

COMMENT ON FUNCTION Exr.SP_CheckConfirmed IS
    'Refuses the edit or delete of a treasury document that is no longer confirmed. Called by Exr.SP_SaveDocument and Exr.SP_DeleteDocument.';
