-- The purchasing twins of the warehouse's voucher issue (1282) and take-back (1283) stood in for them
-- everywhere, so a purchasing clerk given them posted every warehouse document kind he could read. They now
-- hold for purchase invoices (1169) alone; the menu's twin (1280) stays global, since the purchasing menu
-- opens the posting windows with it.
UPDATE Main.Tbl_RightTwins SET DocumentKind = 1169
 WHERE (RightNo, Twin) IN ((1282, 2171), (1283, 2172)) AND DocumentKind IS NULL;
