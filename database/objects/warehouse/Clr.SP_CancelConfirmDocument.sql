-- Takes a warehouse document back from confirmation (right 1269, and the warehouse's rights to do so and to
-- issue documents unless the kind is 1169): its confirmed rows, and its priced rows that have not entered the priced stock card,
-- become temporary again and the header temporary with no confirmer; the system stock-count documents of
-- the warehouse and year dated on or after it go (Clr.Fun_LaterCountDocuments), with their kinds' delete
-- right. A purchase invoice (1167-1169), whose confirmation put its typed prices on the stock card, takes
-- them off again (Clr.SP_ObjectPriceManualSave, under each item's pricing lock; none is posted below
-- state 4): its rows become temporary keeping their price rows. p_loaded_state is the state the caller shows.
CREATE OR REPLACE FUNCTION Clr.SP_CancelConfirmDocument(p_recno integer, p_loaded_state integer,
                                                        p_company integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_old Tbl_Clr_HeadDocument%ROWTYPE;
    v_price record;
BEGIN
    PERFORM Clr.SP_RequireRight(1269);
    v_old := Clr.Fun_LockedHeader(v_actor.Company, v_actor.UserID, p_recno);
    IF v_old.IndexDocument <> 1169 AND v_actor.UserID <> 0
       AND NOT EXISTS (SELECT 1 FROM Clr.Fun_UserCellars('NotConfValue') c WHERE c.RecNo = v_old.RNCellar) THEN
        RAISE EXCEPTION 'کاربر اجازه  برگشت از تاییدانبار انتخابی را ندارد.' USING ERRCODE = 'insufficient_privilege';
    END IF;
    -- A document goes back to temporary, to be changed, only for those who may issue documents in its warehouse.
    IF v_old.IndexDocument <> 1169 AND v_actor.UserID <> 0 AND v_old.RNCellar IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM Clr.Fun_UserCellars('InsertDocument') c WHERE c.RecNo = v_old.RNCellar) THEN
        RAISE EXCEPTION 'کاربر اجازه عملیات بر روی انبار انتخابی را ندارد.' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF v_old.IndexState <= 1 THEN
        RAISE EXCEPTION 'سند در وضعیت موقت می باشد' USING ERRCODE = 'check_violation';
    END IF;
    IF v_old.IndexState <> p_loaded_state OR v_old.IndexState > 3 THEN
        RAISE EXCEPTION 'وضعیت این سند در جای دیگر تغییر یافته است و قابل ثبت نمی باشد' USING ERRCODE = 'check_violation';
    END IF;
    -- The later count documents go first, and only with their kinds' delete right; the window has named them.
    PERFORM Clr.SP_DeleteCountDocuments(v_actor.Company,
                                        ARRAY(SELECT c.RecNo FROM Clr.Fun_LaterCountDocuments(v_actor.Company, p_recno) c));
    IF v_old.IndexDocument BETWEEN 1167 AND 1169 AND coalesce(v_old.AutoPrice, 0) = 0 THEN
        PERFORM Clr.SP_LockPricing(v_actor.Company, o.RNObject)
           FROM (SELECT DISTINCT d.RNObject FROM Tbl_Clr_DetailDocument d
                  WHERE d.Company = v_actor.Company AND d.RefRecNo = p_recno ORDER BY d.RNObject) o;
        FOR v_price IN
            SELECT c.RefPrice, c.IndexKind FROM Tbl_Clr_DetailDocument d
              JOIN Tbl_Clr_CardexObject c ON c.Company = d.Company AND c.RefDRecNo = d.DRecNo
             WHERE d.Company = v_actor.Company AND d.RefRecNo = p_recno AND d.DIndexState IN (2, 3)
               AND coalesce(c.AdvertNo, 0) = 0 AND c.RefPrice IS NOT NULL
             ORDER BY c.Ranking DESC, c.RecNo DESC
        LOOP
            PERFORM Clr.SP_ObjectPriceManualSave(v_actor.Company, v_actor.UserID, v_price.RefPrice,
                                                 v_price.IndexKind, false);
        END LOOP;
    END IF;
    PERFORM Main.SP_SwitchRule('Clr.CancelConfirm', true);
    UPDATE Tbl_Clr_DetailDocument d SET DIndexState = 1
     WHERE d.Company = v_actor.Company AND d.RefRecNo = p_recno
       AND (v_old.IndexDocument <= 1160 OR v_old.IndexDocument IN (1167, 1168, 1169, 1172))
       AND ((coalesce(v_old.AutoPrice, 0) = 1 AND d.DIndexState = 2)
            OR (coalesce(v_old.AutoPrice, 0) = 0 AND d.DIndexState IN (2, 3)
                AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_CardexObject c
                                 WHERE c.Company = d.Company AND c.RefDRecNo = d.DRecNo)));
    UPDATE Tbl_Clr_HeadDocument h SET IndexState = 1, SeconderID = 0
     WHERE h.Company = v_actor.Company AND h.RecNo = p_recno;
    PERFORM Main.SP_SwitchRule('Clr.CancelConfirm', false);
END $$;
REVOKE ALL ON FUNCTION Clr.SP_CancelConfirmDocument(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_CancelConfirmDocument(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_CancelConfirmDocument IS
    'Takes a warehouse document back from confirmation. Called by CellarDocumentsData::pCancelConfirm.';
