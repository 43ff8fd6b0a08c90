-- A gift of an older shop sale the cashier changed by hand (warehouse, item, unit, quantity) keeps that change
-- when the gifts are valued again, and its gift row is a sure gift (IsSureGift): it stays in the sale when its
-- factor no longer gives it or is taken off. TierGift is the item the factor's tier names, so the change
-- reaches the evaluation again as the user's choice for that gift.
ALTER TABLE Sal.Tbl_StoreSal_List ADD COLUMN IsSureGift boolean NOT NULL DEFAULT false
    CONSTRAINT Tbl_StoreSal_List_SureGift CHECK (NOT IsSureGift OR IsGift);
ALTER TABLE Sal.Tbl_StoreSal_DetailQtyBelong ADD COLUMN TierGift integer;
UPDATE Sal.Tbl_StoreSal_DetailQtyBelong SET TierGift = RefObject;
ALTER TABLE Sal.Tbl_StoreSal_DetailQtyBelong ALTER COLUMN TierGift SET NOT NULL;
ALTER TABLE Sal.Tbl_StoreSal_DetailQtyBelong ADD CONSTRAINT Tbl_StoreSal_DetailQtyBelong_Change
    CHECK (IsChange IN (0, 1));
