-- The pricing run asks of each item whether its card holds a correction or an own-priced product receipt
-- (Clr.Fun_PricingMustRun). Both are rare; without an index of their own the plan the run keeps from its
-- first items read every card row of the company for each item, which grew with the card.
CREATE INDEX IF NOT EXISTS Tbl_Clr_CardexObject_Correction ON Tbl_Clr_CardexObject (Company, RNObject, RNCellar)
    WHERE IndexKind = 3;
CREATE INDEX IF NOT EXISTS Tbl_Clr_CardexObject_OwnPriced ON Tbl_Clr_CardexObject (Company, RNObject, RNCellar)
    WHERE IndexDocument IN (1004, 1005) AND RefPrice IS NOT NULL AND IsPrice = 1;
