-- The levels of the sales review and the key of each over the review's rows m (Sal.Fun_SaleReviewMoves):
-- whether a level keeps goods and services apart in its keys, and whether a row without a key is left out
-- of the level (Inner) or counted under the empty member 0. Only these levels reach a statement: a path or
-- level named otherwise is refused by its callers.
CREATE OR REPLACE FUNCTION Sal.Fun_SaleReviewKeys()
RETURNS TABLE (Level text, KeyText text, KindApart boolean, IsInner boolean)
LANGUAGE sql IMMUTABLE AS $$
    SELECT * FROM (VALUES
        ('Company', 'm.Company', false, false),
        ('Center', 'm.Center', false, false),
        ('Customer', 'm.RefCustomer', false, false),
        ('GCustomer', 'm.GCustomer', false, false),
        ('Cellar', 'm.Cellar', true, true),
        ('Object', 'm.RNObject', true, false),
        ('GObject', 'm.GObject', true, false),
        ('BarCode', 'm.BarCode', true, true),
        ('Belong', 'm.Belong', false, true),
        ('Province', 'm.Province', false, false),
        ('State', 'm.City', false, false),
        ('Seller', 'm.Seller', false, false),
        ('Process', 'm.RefProcess', false, false),
        ('Document', 'm.RefForm', false, false),
        ('Treaty', 'm.Treaty', false, false),
        ('Project', 'm.Project', false, false)) AS k(Level, KeyText, KindApart, IsInner)
$$;
REVOKE ALL ON FUNCTION Sal.Fun_SaleReviewKeys() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_SaleReviewKeys() TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_SaleReviewKeys IS
    'The sales review''s levels and their keys over the review rows. Called by Sal.Fun_SaleReviewMoves, Sal.SP_SalePerusal and Sal.SP_SaleCircuit.';
