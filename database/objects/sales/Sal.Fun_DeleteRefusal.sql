-- Why the session's user may not delete a stored sale document, null when it may: the process inactive,
-- the process's delete right missing, the document posted or confirmed (or a row of it), or a later use
-- (Sal.Fun_DocumentUse). Sal.SP_DeleteDocument asks the same again under the document's lock; the window
-- asks it first, to refuse before it asks its question.
CREATE OR REPLACE FUNCTION Sal.Fun_DeleteRefusal(p_recno integer, p_company integer DEFAULT NULL)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    h Sal.Tbl_HeadDocument%ROWTYPE;
    p Sal.Tbl_DefineProcess%ROWTYPE;
BEGIN
    SELECT * INTO h FROM Sal.Tbl_HeadDocument d WHERE d.Company = v_actor.Company AND d.RecNo = p_recno;
    IF NOT FOUND OR NOT Sal.Fun_ProcessRight(h.RefProcess, h.RefForm, 'view') THEN
        RETURN 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.';
    END IF;
    SELECT * INTO p FROM Sal.Tbl_DefineProcess x WHERE x.Company = h.Company AND x.RecNo = h.RefProcess;
    IF coalesce(p.IsActive, 1) = 0 THEN
        RETURN 'فرآينده "' || coalesce(p.ProcessName, '') || '" غير فعال شده است.';
    END IF;
    IF NOT Sal.Fun_ProcessRight(h.RefProcess, h.RefForm, 'delete') THEN
        RETURN Sal.Fun_ProcessRightRefusal(h.RefProcess, h.RefForm, 'delete');
    END IF;
    IF coalesce(h.AdvertNo, 0) <> 0 THEN
        RETURN 'به دلیل صدور سند حسابداری، سند قابل حذف نیست.';
    END IF;
    IF coalesce(h.IndexStatus, 0) >= 2 OR EXISTS (SELECT 1 FROM Sal.Tbl_DetailDocument d
                                                    WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo
                                                      AND d.DIndexStatus >= 2) THEN
        RETURN 'سند دارای ردیف در وضعیت "تایید" یا پس از آن است و قابل حذف نیست.';
    END IF;
    RETURN Sal.Fun_DocumentUse(h.Company, h.RecNo);
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_DeleteRefusal(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_DeleteRefusal(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_DeleteRefusal IS
    'Why the session user may not delete a sale document, null when it may. Called by SaleDocumentsData::fDeleteRefusal and Sal.SP_DeleteDocument.';
