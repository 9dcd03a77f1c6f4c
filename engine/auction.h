#pragma once
// With an empty first auction row the contract still shows: the last bid level follows the tricks needed.
void show_contract_when_auction_empty();
