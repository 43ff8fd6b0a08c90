-- Deletes a stored warehouse document with its rows (the kind's delete right and the warehouse's right to
-- issue documents; another issuer's document only as the group rights let the user delete that issuer's
-- documents): refused when its stored state
-- is not the one the caller shows, when a row is confirmed or priced (kind 1162: at any state), when a later
-- document is based on one of its rows, or when it was issued from a sale invoice. The stock moves back by
-- the rows' trigger, which refuses taking a receipt's stock below zero where forbidden.
CREATE OR REPLACE FUNCTION Clr.SP_DeleteDocument(p_recno integer, p_loaded_state integer,
                                                 p_company integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_old Tbl_Clr_HeadDocument%ROWTYPE;
    v_state integer;
BEGIN
    v_old := Clr.Fun_LockedHeader(v_actor.Company, v_actor.UserID, p_recno);
    PERFORM Clr.SP_RequireRight((SELECT r.DeleteRight FROM Clr.Tbl_DocumentKindRights r
                                  WHERE r.IndexDocument = v_old.IndexDocument));
    IF NOT Clr.Fun_IssuerAllowed(v_actor.Company, v_actor.UserID, v_old.IssuantID, 'Delete') THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    -- The warehouse's documents are deleted by those who may issue them (a purchase invoice's warehouse is its own).
    IF v_old.IndexDocument <> 1169 AND v_actor.UserID <> 0 AND v_old.RNCellar IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM Clr.Fun_UserCellars('InsertDocument') c WHERE c.RecNo = v_old.RNCellar) THEN
        RAISE EXCEPTION 'کاربر اجازه عملیات بر روی انبار انتخابی را ندارد.' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF v_old.IndexState <> p_loaded_state THEN
        RAISE EXCEPTION 'این سند در جای دیگر تغییر یافته است و قابل حذف نمی باشد' USING ERRCODE = 'check_violation';
    END IF;
    IF coalesce(v_old.RefSale, 0) > 0 THEN
        RAISE EXCEPTION ' سند انتخابی بر مبنای فاکتور فروش اتوماتیک صادر شده است،امکان تغییر/حذف وجود ندارد.'
            USING ERRCODE = 'check_violation';
    END IF;
    -- RecNoAdvert > 0 lets the takers be found by the base index (partial), whatever the planner's estimates:
    -- without it, a company whose rows the statistics do not know yet reads all its rows for each row here.
    IF EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d JOIN Tbl_Clr_DetailDocument b
                 ON b.Company = d.Company AND b.RecNoAdvert = d.DRecNo AND b.IndexAdvert = d.DIndexDocument
                    AND b.RecNoAdvert > 0
                WHERE d.Company = v_actor.Company AND d.RefRecNo = p_recno) THEN
        RAISE EXCEPTION 'از سند فوق در عملیات های بعدی استفاده شده است.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_old.IndexDocument <> 1162 THEN
        SELECT max(d.DIndexState) INTO v_state FROM Tbl_Clr_DetailDocument d
         WHERE d.Company = v_actor.Company AND d.RefRecNo = p_recno;
        IF v_old.IndexState > 1 OR v_state > 1 THEN
            RAISE EXCEPTION '%', CASE WHEN greatest(v_old.IndexState, v_state) = 2 THEN 'بعضی از اقلام وضعیت تایید دارند.'
                                      ELSE 'بعضی از اقلام وضعیت قیمت گذاری دارند.' END
                USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    DELETE FROM Tbl_Clr_DetailDocument d WHERE d.Company = v_actor.Company AND d.RefRecNo = p_recno;
    DELETE FROM Tbl_Clr_HeadDocument h WHERE h.Company = v_actor.Company AND h.RecNo = p_recno;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_DeleteDocument(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_DeleteDocument(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_DeleteDocument IS
    'Deletes a warehouse document and its rows. Called by CellarDocumentsData::pDelete.';
