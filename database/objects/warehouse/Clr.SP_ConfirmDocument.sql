-- Confirms the quantities of a stored warehouse document (right 1268, or its purchase invoice twin for kind 1169;
-- right unless the kind is 1169): its temporary rows become priced (3) when their price rows add up to
-- something, else confirmed (2); the header becomes 3 when no row stays at 2, 2 when one does and the kind
-- is 1160 or lower or 1167, 1168, 1169, 1172, else stays 1. A purchase invoice's (1167-1169) rows priced so
-- by their typed price take their stock-card rows as pricing writes them (Clr.SP_ObjectPriceManualSave,
-- under each item's pricing lock): its voucher is built from the card, which no pricing run fills for
-- these kinds. p_loaded_state is the state the caller shows;
-- the stored one, read again under the row lock, must be it. A transfer or consignment issue first issues
-- its receipt when the company asks for it (dbo.SP_Clr_AutomaticSaveDocument), in the same transaction.
-- Returns the header's new state and the message to show (empty when there is none).
DROP FUNCTION IF EXISTS Clr.SP_ConfirmDocument(integer, integer, integer);
CREATE FUNCTION Clr.SP_ConfirmDocument(p_recno integer, p_loaded_state integer, p_company integer DEFAULT NULL,
                                       OUT State integer, OUT Message text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_old Tbl_Clr_HeadDocument%ROWTYPE;
    v_state integer;
    v_price record;
BEGIN
    Message := '';
    -- a purchase invoice's confirmation has its twin under the purchasing module
    IF NOT Main.Fun_IsInstallationRole()
       AND NOT Main.Fun_HasKindRight(1268, (SELECT h.IndexDocument FROM Tbl_Clr_HeadDocument h
                                             WHERE h.Company = v_actor.Company AND h.RecNo = p_recno)) THEN
        RAISE EXCEPTION 'کاربر اجازه اين عمل را ندارد' USING ERRCODE = 'insufficient_privilege', DETAIL = 'right 1268';
    END IF;
    v_old := Clr.Fun_LockedHeader(v_actor.Company, v_actor.UserID, p_recno);
    IF v_old.IndexDocument <> 1169 AND v_actor.UserID <> 0
       AND NOT EXISTS (SELECT 1 FROM Clr.Fun_UserCellars('ConfValue') c WHERE c.RecNo = v_old.RNCellar) THEN
        RAISE EXCEPTION 'کاربر اجازه تایید انبار انتخابی را ندارد.' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF v_old.IndexState > 1 THEN
        RAISE EXCEPTION 'سند در وضعیت تایید می باشد' USING ERRCODE = 'check_violation';
    END IF;
    IF v_old.IndexState <> p_loaded_state THEN
        RAISE EXCEPTION 'وضعیت این سند در جای دیگر تغییر یافته است و قابل ثبت نمی باشد' USING ERRCODE = 'check_violation';
    END IF;
    IF v_old.IndexDocument IN (1125, 1126)
       AND coalesce((SELECT m.Clr_AutomaticShfCellar FROM Main.Tbl_SystemManager m WHERE m.Company = v_actor.Company), 0) = 1 THEN
        Message := dbo.SP_Clr_AutomaticSaveDocument(v_actor.Company, v_old.IndexDocument, p_recno);
    END IF;
    UPDATE Tbl_Clr_DetailDocument d
       SET DIndexState = CASE WHEN coalesce((SELECT sum(p.Tot) FROM Tbl_Clr_DetailPrice p
                                              WHERE p.Company = d.Company AND p.RefRecNo = d.DRecNo), 0) <> 0
                              THEN 3 ELSE 2 END
     WHERE d.Company = v_actor.Company AND d.RefRecNo = p_recno AND d.DIndexState = 1;
    v_state := CASE WHEN NOT EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d
                                      WHERE d.Company = v_actor.Company AND d.RefRecNo = p_recno AND d.DIndexState = 2)
                    THEN 3
                    WHEN v_old.IndexDocument <= 1160 OR v_old.IndexDocument IN (1167, 1168, 1169, 1172) THEN 2
                    ELSE 1 END;
    UPDATE Tbl_Clr_HeadDocument h SET IndexState = v_state,
                                      SeconderID = CASE WHEN v_state > 1 THEN v_actor.UserID ELSE h.SeconderID END
     WHERE h.Company = v_actor.Company AND h.RecNo = p_recno;
    IF v_old.IndexDocument BETWEEN 1167 AND 1169 THEN
        -- Items locked in one order, as the pricing run takes them, then each price row onto the card.
        PERFORM Clr.SP_LockPricing(v_actor.Company, o.RNObject)
           FROM (SELECT DISTINCT d.RNObject FROM Tbl_Clr_DetailDocument d
                  WHERE d.Company = v_actor.Company AND d.RefRecNo = p_recno AND d.DIndexState = 3
                  ORDER BY d.RNObject) o;
        FOR v_price IN
            SELECT p.RecNo, p.IndexKind FROM Tbl_Clr_DetailDocument d
              JOIN Tbl_Clr_DetailPrice p ON p.Company = d.Company AND p.RefRecNo = d.DRecNo
             WHERE d.Company = v_actor.Company AND d.RefRecNo = p_recno AND d.DIndexState = 3
               AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_CardexObject c
                                WHERE c.Company = p.Company AND c.RefPrice = p.RecNo)
             ORDER BY d.Row, d.DRecNo, p.Priority, p.RecNo
        LOOP
            PERFORM Clr.SP_ObjectPriceManualSave(v_actor.Company, v_actor.UserID, v_price.RecNo,
                                                 v_price.IndexKind, true);
        END LOOP;
        SELECT h.IndexState INTO v_state FROM Tbl_Clr_HeadDocument h
         WHERE h.Company = v_actor.Company AND h.RecNo = p_recno;
    END IF;
    State := v_state;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_ConfirmDocument(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_ConfirmDocument(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_ConfirmDocument IS
    'Confirms the quantities of a warehouse document, issuing the automatic receipt of an issue; returns its new state and message. Called by CellarDocumentsData::fConfirm.';
